/*
 * Moves and scales a 3D object to match a UI rectangle. Enabling and size changes lead to
 * Reposition, which projects the rectangle through the camera, then applies the optional scale
 * steps in order. The remembered base scale carries over between calls, so the aspect factor
 * starts from the same value each time.
 */
#include "ui/UIToTransformPositioner.h"

#include <cmath>

#include "common/App.h"
#include "common/Format.h"
#include "common/Log.h"
#include "common/Utils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(Corvane::UIToTransformPositioner, engine::Behaviour);

namespace Corvane {

void UIToTransformPositioner::Start() { StartCoroutine(StartRoutine()); }

// Caches the rectangle once the app has started its children; Reposition fetches it itself when
// called earlier.
engine::Routine UIToTransformPositioner::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  _rect = GetComponent<engine::RectTransform>();
}

void UIToTransformPositioner::Reposition() {
  if (!isActiveAndEnabled() || !AdjustableObj || !Cam) return;
  if (!_rect) _rect = GetComponent<engine::RectTransform>();
  if (!_rect) return;
  // Another object takes its own starting scale, not the last one's.
  if (!_baseScale || _baseScaleOf.raw() != AdjustableObj.raw()) {
    // This must come before the scale writes below, or the base would already contain a factor.
    _baseScale = AdjustableObj->localScale();
    _baseScaleOf = AdjustableObj;
  }
  if (ApplyPosition) {
    const engine::Vector3 screen = Cam->WorldToScreenPoint(_rect->transform().position());
    AdjustableObj->SetPosition(
        Utils::TransformScreenPositionKeepCameraDepth(*Cam, screen, AdjustableObj->position()));
  }
  if (ApplyScale) AdjustableObj->SetLocalScale(_rect->transform().localScale());
  if (ApplyAspectRatioScale) {
    // On a square screen the default ratio gives 1 / 0.5625, about 1.78, which the default
    // MaxScale cuts to 1.
    const float factor = engine::Mathf::Clamp(Cam->aspect() / AspectRatio, MinScale, MaxScale);
    if (!std::isfinite(factor)) {
      // Once per positioner: it repositions at every change of the rectangle.
      if (!_reportedBadFactor)
        Tolvar::Log::Error("UIToTransformPositioner",
                           Format("UIToTransformPositioner on '{0}': AspectRatio {1} (MinScale {2}, MaxScale "
                                  "{3}) gives no finite scale; the scale is left as it is",
                                  gameObject().name(), AspectRatio, MinScale, MaxScale));
      _reportedBadFactor = true;
      // The position, and the rectangle's scale with ApplyScale, have already been applied by now.
      return;
    }
    // With ApplyScale the object's scale was overwritten just above, so reading it back yields the
    // rectangle's scale without an earlier factor.
    const engine::Vector3 scale = ApplyScale ? AdjustableObj->localScale() : *_baseScale;
    AdjustableObj->SetLocalScale(scale * factor);
  }
}

}  // namespace Corvane
