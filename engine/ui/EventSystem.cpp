/*
 * Keeps a static list of enabled event systems whose front entry is the current one, and drives
 * input through it. Enabled systems hook into the engine's event phase, but only the current one
 * ticks: it chooses an input module, switches to it if needed and lets it process. The same class
 * guards changes of selection against nesting and merges the hits of all active raycasters into
 * one front-to-back list.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/TypeRegistration.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ExecuteEvents.h"

ENGINE_TYPE(engine::EventSystem, engine::Behaviour);

namespace engine {

namespace {
// Enabled systems; the first is current.
std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>> list;
  return list;
}
void Prune() {
  // Entries can go stale between calls, so current() and SetCurrent() prune before they rely on
  // the front entry.
  std::erase_if(Systems(), [](const Ref<EventSystem>& s) { return !s || !s->isActiveAndEnabled(); });
}

// Negative when a comes first (in front).
bool InFront(const RaycastResult& a, const RaycastResult& b) {
  // Returns true when a sorts before b. The tests run from the coarsest key to the finest, and the
  // first difference decides.
  const BaseRaycaster* ma = a.module.get();
  const BaseRaycaster* mb = b.module.get();
  if (ma != mb) {
    const Camera* ca = ma ? ma->eventCamera() : nullptr;
    const Camera* cb = mb ? mb->eventCamera() : nullptr;
    // Camera depth counts only when both raycasters have a camera; the higher depth is in front.
    if (ca && cb && ca->depth() != cb->depth()) return ca->depth() > cb->depth();
    // A hit without a raycaster gets the lowest priority, so it falls behind those with a higher
    // one.
    const int32_t sa = ma ? ma->sortOrderPriority() : INT_MIN;
    const int32_t sb = mb ? mb->sortOrderPriority() : INT_MIN;
    if (sa != sb) return sa > sb;
    const int32_t ra = ma ? ma->renderOrderPriority() : INT_MIN;
    const int32_t rb = mb ? mb->renderOrderPriority() : INT_MIN;
    if (ra != rb) return ra > rb;
  }
  if (a.sortingLayer != b.sortingLayer)
    return SortingLayer::GetLayerValueFromID(a.sortingLayer) >
           SortingLayer::GetLayerValueFromID(b.sortingLayer);
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  // Depths are comparable only within one raycaster or under one shared draw root. There, depth 5
  // beats depth 2 whatever the distances.
  if (a.depth != b.depth && (ma == mb || (ma && mb && ma->drawRoot() && ma->drawRoot() == mb->drawRoot())))
    return a.depth > b.depth;
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.index < b.index;
}
}  // namespace

EventSystem* EventSystem::current() {
  Prune();
  return Systems().empty() ? nullptr : Systems().front().get();
}

void EventSystem::SetCurrent(EventSystem* system) {
  Prune();
  if (!system) return;
  auto& list = Systems();
  std::erase_if(list, [&](const Ref<EventSystem>& s) { return s.get() == system; });
  // Inserting at the front makes it current; the erase above keeps it from being listed twice.
  if (system->isActiveAndEnabled()) list.insert(list.begin(), Ref<EventSystem>(system));
}

bool EventSystem::isFocused() const {
  const Engine* e = Engine::current();
  // With no engine running, the application counts as focused.
  return !e || e->hasFocus();
}

void EventSystem::SetSelectedGameObject(GameObject* g, BaseEventData& data) {
  // Deselect and select handlers run inside this call, so one that changes the selection itself
  // ends up here and is refused.
  if (selecting_) {
    Debug::LogError("Attempting to select " + (g ? g->name() : std::string("nothing")) +
                        " while already selecting an object.",
                    this);
    return;
  }
  // Selecting the same object again sends no events.
  if (g == selected_.get()) return;
  selecting_ = true;
  GameObject* old = selected_.get();
  ExecuteEvents::Execute<IDeselectHandler>(old, data, &ExecuteEvents::deselectHandler);
  // Set between the two events, so select handlers already see the new selection.
  selected_ = Ref<GameObject>(g);
  ExecuteEvents::Execute<ISelectHandler>(g, data, &ExecuteEvents::selectHandler);
  selecting_ = false;
}

void EventSystem::SetSelectedGameObject(GameObject* g) {
  BaseEventData data(this);
  SetSelectedGameObject(g, data);
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  results.clear();
  for (BaseRaycaster* r : BaseRaycaster::all()) {
    if (!r->isActiveAndEnabled()) continue;
    World::Guard(r, [&] { r->Raycast(eventData, results); });
  }
  // Stable, so hits that tie on every key stay in the order they were reported.
  std::stable_sort(results.begin(), results.end(), InFront);
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId) const {
  const BaseInputModule* m = currentModule_.get();
  return m && m->IsPointerOverGameObject(pointerId);
}

void EventSystem::Tick() {
  std::vector<Ref<BaseInputModule>> modules = gameObject().GetComponents<BaseInputModule>();
  // Stays null when no module wants to run; the old module is then deactivated and nothing is
  // processed.
  BaseInputModule* next = nullptr;
  for (const Ref<BaseInputModule>& m : modules) {
    if (m && m->isActiveAndEnabled() && m->IsModuleSupported() && m->ShouldActivateModule()) {
      next = m.get();
      break;
    }
  }
  BaseInputModule* now = currentModule_.get();
  if (next != now) {
    if (now) World::Guard(now, [now] { now->DeactivateModule(); });
    currentModule_ = Ref<BaseInputModule>(next);
    if (next) World::Guard(next, [next] { next->ActivateModule(); });
  }
  // A newly activated module also processes in this same tick.
  if (next) World::Guard(next, [next] { next->Process(); });
}

void EventSystem::EventPhase() {
  if (current() == this) Tick();
}

void EventSystem::OnEnable() {
  auto& list = Systems();
  if (std::none_of(list.begin(), list.end(), [&](const Ref<EventSystem>& s) { return s.get() == this; }))
    list.emplace_back(this);
  if (Engine* e = Engine::current()) e->eventSystemPhase.Add(this, &EventSystem::EventPhase);
}

void EventSystem::OnDisable() {
  if (Engine* e = Engine::current()) e->eventSystemPhase.Remove(this, &EventSystem::EventPhase);
  // The module is told before the reference is dropped, so a later enable starts with no module
  // and activates one afresh.
  if (BaseInputModule* m = currentModule_.get()) World::Guard(m, [m] { m->DeactivateModule(); });
  currentModule_ = {};
  std::erase_if(Systems(), [&](const Ref<EventSystem>& s) { return s.raw() == this; });
}

}  // namespace engine

ENGINE_TYPE_INSTANTIATE(engine::EventSystem);
