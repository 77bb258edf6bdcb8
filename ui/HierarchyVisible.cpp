#include "ui/HierarchyVisible.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(Corvane::HierarchyVisible, engine::Behaviour);

namespace Corvane {
namespace {

// The tracker at or above the object, inactive ones included: a hidden
// section may be switched off.
engine::Ref<HierarchyVisible> TrackerOf(const engine::GameObject& object) {
  return object.GetComponentInParent<HierarchyVisible>(true);
}

}  // namespace

void HierarchyVisible::SetIsVisible(bool visible) {
  if (visible == _isVisible) return;
  _isVisible = visible;
  if (visible) {
    // A shown handler that hides the tracker again raises the hidden event
    // through that change, once.
    if (!OnShown.empty()) OnShown(this);
  } else if (!OnHidden.empty()) {
    OnHidden(this);
  }
}

void HierarchyVisible::OnEnable() {
  if (_setOnActiveInHeirarchy) SetIsVisible(true);
}

void HierarchyVisible::OnDisable() {
  if (_setOnActiveInHeirarchy) SetIsVisible(false);
}

bool HierarchyVisible::AmIVisible(const engine::GameObject& object) {
  engine::Ref<HierarchyVisible> tracker = TrackerOf(object);
  return tracker && tracker->IsVisible();
}

bool HierarchyVisible::AmIVisible(const engine::Component& component) {
  return AmIVisible(component.gameObject());
}

engine::Routine HierarchyVisible::WaitForVisible(engine::Ref<engine::GameObject> object) {
  if (!object) co_return;
  engine::Ref<HierarchyVisible> tracker = TrackerOf(*object);
  if (!tracker) co_return;
  while (object && tracker && !tracker->IsVisible()) co_await engine::NextFrame{};
}

}  // namespace Corvane
