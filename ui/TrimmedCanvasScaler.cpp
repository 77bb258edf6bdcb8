/*
 * Scales a canvas by the resolution monitor's trimmed rectangle. The overridden hook finds the
 * monitor, passes the trimmed size through ScaleFactorFor and applies the result, or leaves the
 * work to the base scaler when there is no monitor.
 */
#include "ui/TrimmedCanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "app/ResolutionMonitor.h"
#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::TrimmedCanvasScaler, engine::CanvasScaler);

namespace Corvane {

float TrimmedCanvasScaler::ScaleFactorFor(float w, float h) const {
  const float rx = referenceResolution.x;
  const float ry = referenceResolution.y;
  switch (screenMatchMode) {
    // The blend is done on logarithms so that opposite ratios cancel: twice the width and half the
    // height give 1 and -1, which at match 0.5 make 2^0 = 1.
    case ScreenMatchMode::MatchWidthOrHeight: {
      const float logW = std::log2(w / rx);
      const float logH = std::log2(h / ry);
      const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      return std::pow(kLogBase, logW + (logH - logW) * t);
    }
    case ScreenMatchMode::Expand:
      return std::min(w / rx, h / ry);
    case ScreenMatchMode::Shrink:
      return std::max(w / rx, h / ry);
  }
  return 0;
}

void TrimmedCanvasScaler::HandleScaleWithScreenSize() {
  // A failed lookup is tried again on the next call, so a monitor that appears later is picked up.
  if (!_resolutionMonitor) _resolutionMonitor = DynamicRef<>::FindByType<ResolutionMonitor>();
  if (!_resolutionMonitor) {
    engine::CanvasScaler::HandleScaleWithScreenSize();
    return;
  }
  const engine::Rect trimmed = _resolutionMonitor->TrimmedRect();
  SetScaleFactor(ScaleFactorFor(trimmed.width, trimmed.height));
  SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

}  // namespace Corvane
