#include "ui/UIToTransformPositioner.h"

#include "app/App.h"
#include "app/Utils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(Corvane::UIToTransformPositioner, engine::Behaviour);

namespace Corvane {

void UIToTransformPositioner::Start() { StartCoroutine(StartRoutine()); }

engine::Routine UIToTransformPositioner::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  _rect = GetComponent<engine::RectTransform>();
}

void UIToTransformPositioner::Reposition() {
  if (!isActiveAndEnabled() || !AdjustableObj || !Cam) return;
  if (!_rect) _rect = GetComponent<engine::RectTransform>();
  if (!_rect) return;
  if (!_baseScale) _baseScale = AdjustableObj->localScale();
  if (ApplyPosition) {
    const engine::Vector3 screen = Cam->WorldToScreenPoint(_rect->transform().position());
    AdjustableObj->SetPosition(
        Utils::TransformScreenPositionKeepCameraDepth(*Cam, screen, AdjustableObj->position()));
  }
  if (ApplyScale) AdjustableObj->SetLocalScale(_rect->transform().localScale());
  if (ApplyAspectRatioScale) {
    const engine::Vector3 scale = ApplyScale ? AdjustableObj->localScale() : *_baseScale;
    AdjustableObj->SetLocalScale(scale *
                                 engine::Mathf::Clamp(Cam->aspect() / AspectRatio, MinScale, MaxScale));
  }
}

}  // namespace Corvane
