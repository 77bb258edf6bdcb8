#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class TextGraphic;
}

namespace Tolvar {

// A frames-per-second counter of three digit texts. After every frame the
// rate moves towards the frame's instantaneous rate 1/d with weight
// d / (d + 0.5) (d the unscaled frame time); a frame of no time changes
// nothing. The digits are hundreds, tens and ones of the smoothed rate
// (beyond 999 only the last three show).
class TolvarFPS : public engine::Behaviour {
 public:
  float Fps = 60.0f;
  engine::Ref<engine::TextGraphic> Hundreds;
  engine::Ref<engine::TextGraphic> Tens;
  engine::Ref<engine::TextGraphic> Ones;

  // The smoothed rate after a frame of d seconds.
  [[nodiscard]] static float Smooth(float fps, float d);
  // The three digits (hundreds, tens, ones) shown for a rate.
  [[nodiscard]] static std::array<int32_t, 3> Digits(float fps);

  void LateUpdate() override;
};

BOOST_DESCRIBE_STRUCT(TolvarFPS, (engine::Behaviour), (Fps, Hundreds, Tens, Ones))

}  // namespace Tolvar
