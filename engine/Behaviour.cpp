/*
 * Ties a behaviour to the world that calls it and to the scheduler that runs its routines.
 * Routines hang on a shared host record, not on the behaviour itself, so the record can outlive
 * it.
 */
#include "engine/Behaviour.h"

#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/routine/Scheduler.h"

namespace engine {

Behaviour::Behaviour() : host_(std::make_shared<RoutineHost>()) {}

Behaviour::~Behaviour() {
  // Whoever still shares the host sees from these flags that the behaviour is gone.
  host_->destroyed = true;
  host_->activeAndEnabled = false;
  // The world may already be gone at shutdown, hence TryCurrent.
  if (World* w = World::TryCurrent()) w->Forget(*this);
}

void Behaviour::SetEnabled(bool on) {
  detail::AssertMainThread("Behaviour::SetEnabled");
  if (enabled_ == on) return;
  enabled_ = on;
  if (alive()) World::Current().Refresh(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine r) {
  // The name may have changed since the last start, so it is copied again.
  host_->name = name();
  return Scheduler::Main().Start(host_, std::move(r));
}

RoutineHandle Behaviour::StartCoroutine(EnumPtr e) {
  host_->name = name();
  return Scheduler::Main().Start(host_, std::move(e));
}

RoutineHandle Behaviour::PrepareCoroutine(Routine r) {
  host_->name = name();
  return Scheduler::Main().Prepare(host_, std::move(r));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { Scheduler::Main().Stop(handle); }

void Behaviour::StopAllCoroutines() { Scheduler::Main().StopAll(host_.get()); }

void Behaviour::Notify(GameObject& g, HierarchyEvent e, bool includeDescendants) {
  if (!g.alive()) return;
  // Collected up front, because a handler may change the hierarchy during the loop.
  const std::vector<Ref<Behaviour>> targets =
      includeDescendants ? g.GetComponentsInChildren<Behaviour>(true) : g.GetComponents<Behaviour>();
  for (const Ref<Behaviour>& ref : targets) {
    Behaviour* b = ref.get();
    // An earlier handler may have destroyed or disabled this one.
    if (!b || !b->isActiveAndEnabled()) continue;
    World::Guard(b, [b, e] {
      switch (e) {
        case HierarchyEvent::TransformChildrenChanged: b->OnTransformChildrenChanged(); break;
        case HierarchyEvent::TransformParentChanged: b->OnTransformParentChanged(); break;
        case HierarchyEvent::RectTransformDimensionsChange: b->OnRectTransformDimensionsChange(); break;
        case HierarchyEvent::CanvasGroupChanged: b->OnCanvasGroupChanged(); break;
        case HierarchyEvent::CanvasHierarchyChanged: b->OnCanvasHierarchyChanged(); break;
      }
    });
  }
}

}  // namespace engine
