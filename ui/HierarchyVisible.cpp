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
  _pendingEvents.push_back(visible);
  // A change made by a handler is announced once the current round of
  // handlers is over, so that every subscriber hears the changes in order.
  if (_raising) return;
  _raising = true;
  std::exception_ptr first;
  while (!_pendingEvents.empty()) {
    const bool shown = _pendingEvents.front();
    _pendingEvents.pop_front();
    engine::Event<HierarchyVisible*>& event = shown ? OnShown : OnHidden;
    try {
      if (!event.empty()) event(this);
    } catch (...) {
      // The raise went to every handler; the next changes are still told.
      if (!first) first = std::current_exception();
    }
  }
  _raising = false;
  if (first) std::rethrow_exception(first);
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
