/*
 * Copies a template scaler's settings onto canvas scalers, using the variant chosen for the
 * current orientation. ApplyCanvasScaler asks its source for the active variant, which then writes
 * to each target.
 */
#include "app/CanvasTweaker.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::UI::CanvasTweaker, Drovask::Tweaker::OrientationTweaker);
ENGINE_TYPE(Corvane::UI::ApplyCanvasScaler, engine::Behaviour);

namespace Corvane::UI {

engine::Ref<CanvasTweaker> CanvasTweaker::Active() {
  if (auto canvas = OrientationTweaker::Active().as<CanvasTweaker>()) return canvas;
  return engine::Ref<CanvasTweaker>(this, cell());
}

void CanvasTweaker::Apply(engine::CanvasScaler& target) const {
  // Without a template the target keeps its own settings.
  if (!_scaler) return;
  const engine::CanvasScaler& s = *_scaler;
  target.scaleFactor = s.scaleFactor;
  target.screenMatchMode = s.screenMatchMode;
  target.referenceResolution = s.referenceResolution;
  target.matchWidthOrHeight = s.matchWidthOrHeight;
  target.defaultSpriteDPI = s.defaultSpriteDPI;
  target.fallbackScreenDPI = s.fallbackScreenDPI;
  target.dynamicPixelsPerUnit = s.dynamicPixelsPerUnit;
  target.physicalUnit = s.physicalUnit;
  target.referencePixelsPerUnit = s.referencePixelsPerUnit;
  target.uiScaleMode = s.uiScaleMode;
}

void ApplyCanvasScaler::Apply() {
  if (!_source) return;
  // Resolved once, so all the scalers get the same variant. Active falls back to the source
  // itself, hence no null check here.
  engine::Ref<CanvasTweaker> active = _source->Active();
  for (const auto& scaler : _scalers)
    if (scaler) active->Apply(*scaler);
}

}  // namespace Corvane::UI
