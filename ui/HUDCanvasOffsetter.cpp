/*
 * Fits a HUD container into the safe area by writing its rect offsets. StartRoutine waits until
 * the application has started, finds the container and the resolution monitor, subscribes
 * AdjustScreenOffset and calls it once. Later calls come through the monitor's event until
 * OnDestroy unsubscribes.
 */
#include "ui/HUDCanvasOffsetter.h"

#include <cmath>

#include "app/ResolutionMonitor.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(Corvane::HUDCanvasOffsetter, engine::Behaviour);

namespace Corvane {

void HUDCanvasOffsetter::Start() { StartCoroutine(StartRoutine()); }

engine::Routine HUDCanvasOffsetter::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  _hudContainer = GetComponent<engine::RectTransform>();
  if (engine::Ref<ResolutionMonitor> monitor = DynamicRef<>::FindByType<ResolutionMonitor>()) {
    _resolutionMonitor = monitor;
    _resolutionMonitor->OnDimensionsChanged.Add(this, &HUDCanvasOffsetter::AdjustScreenOffset);
  }
  AdjustScreenOffset();
}

void HUDCanvasOffsetter::OnDestroy() {
  if (_resolutionMonitor)
    _resolutionMonitor->OnDimensionsChanged.Remove(this, &HUDCanvasOffsetter::AdjustScreenOffset);
  _resolutionMonitor = {};
}

void HUDCanvasOffsetter::AdjustScreenOffset() {
  // StartRoutine sets the container, so an earlier call changes nothing.
  if (!_hudContainer) return;
  engine::Vector2 min, max;
  if (_overrideUIPrefs) {
    min = _minOffsetOverride;
    // The override is an inset, while the offset counts from the upper-right corner, hence the
    // sign: 30, 40 becomes -30, -40.
    max = {-_maxOffsetOverride.x, -_maxOffsetOverride.y};
  } else {
    const float s = _canvas ? _canvas->scaleFactor() : 1.0f;
    const engine::Rect safe = engine::Screen::safeArea();
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    min = {safe.xMin() / s, safe.yMin() / s};
    // On a screen 1920 wide with a safe right edge of 1820 and scale 2, this gives -(1920 - 1820)
    // / 2 = -50.
    max = {-(width - safe.xMax()) / s, -(height - safe.yMax()) / s};
  }
  // A safe area, scale or override that is no number would throw the HUD off
  // the screen for good: the container keeps the offsets it has.
  for (float v : {min.x, min.y, max.x, max.y}) {
    // Also catches a scale factor of 0, whose divisions give infinity or NaN.
    if (std::isfinite(v)) continue;
    Tolvar::Log::Error("HUDCanvasOffsetter",
                       "HUDCanvasOffsetter on '" + gameObject().name() +
                           "': the safe area gives offsets that are not finite; the HUD stays where it is");
    return;
  }
  _hudContainer->SetOffsetMin(min);
  _hudContainer->SetOffsetMax(max);
}

}  // namespace Corvane
