/*
 * Start puts the objects into their initial arrangement, then ties Change to the shown and hidden
 * events of a visibility tracker, and OnDestroy unties it. Without a tracker the initial
 * arrangement simply stays.
 */
#include "ui/ActivateWhenVisible.h"

#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "ui/HierarchyVisible.h"

ENGINE_TYPE(Corvane::ActivateWhenVisible, engine::Behaviour);

namespace Corvane {
namespace {

void SetAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
  // Empty slots in a list are skipped.
  for (const auto& o : objects)
    if (o) o->SetActive(active);
}

}  // namespace

void ActivateWhenVisible::Start() {
  Change(_startAsVisible);
  // The tracker found is kept in _source, so OnDestroy unsubscribes from the same one.
  if (!_source) _source = GetComponentInParent<HierarchyVisible>(true);
  if (!_source) {
    Tolvar::Log::Warn("ActivateWhenVisible", "Unable to find our visibility source");
    return;
  }
  _source->OnShown.Add(this, &ActivateWhenVisible::Shown);
  _source->OnHidden.Add(this, &ActivateWhenVisible::Hidden);
}

void ActivateWhenVisible::OnDestroy() {
  if (!_source) return;
  _source->OnShown.Remove(this, &ActivateWhenVisible::Shown);
  _source->OnHidden.Remove(this, &ActivateWhenVisible::Hidden);
}

void ActivateWhenVisible::Change(bool visible) {
  SetAll(visible ? _deactivateOnVisible : _deactivateOnHidden, false);
  SetAll(visible ? _activateOnVisible : _activateOnHidden, true);
}

}  // namespace Corvane
