/*
 * Smooths the frame rate after each frame and writes its last three whole digits to the texts that
 * are set.
 */
#include "device/TolvarFPS.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(Tolvar::TolvarFPS, engine::Behaviour);

namespace Tolvar {

namespace {

// The whole part of a non-negative finite value, as an int without undefined
// behaviour for huge or odd inputs.
int64_t Whole(float v) {
  if (!std::isfinite(v) || v <= 0.0f) return 0;
  // Larger values count as 0, which keeps the cast below within the range of int64_t.
  if (v >= 1e15f) return 0;
  return static_cast<int64_t>(v);
}

}  // namespace

float TolvarFPS::Smooth(float fps, float d) {
  if (!(d > 0.0f)) return fps;
  // From 60, a frame of 0.5 s has the rate 2 and the weight 0.5, so the result is 31.
  return fps + (1.0f / d - fps) * (d / (d + 0.5f));
}

std::array<int32_t, 3> TolvarFPS::Digits(float fps) {
  // A rate of 144.7 gives 1, 4 and 4: digits are cut off, not rounded.
  return {static_cast<int32_t>(Whole(fps / 100.0f) % 10), static_cast<int32_t>(Whole(fps / 10.0f) % 10),
          static_cast<int32_t>(Whole(std::fmod(fps, 10.0f)))};
}

void TolvarFPS::LateUpdate() {
  const float d = engine::Time::unscaledDeltaTime;
  if (!(d > 0.0f)) return;
  Fps = Smooth(Fps, d);
  const std::array<int32_t, 3> digits = Digits(Fps);
  const std::array<engine::Ref<engine::TextGraphic>, 3> fields = {Hundreds, Tens, Ones};
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i]) fields[i]->SetText(std::to_string(digits[i]));
  }
}

}  // namespace Tolvar
