/*
 * Keeps one static list of notifiers, ordered by their last enabling, and switches their event
 * systems and input modules so that the last entry is on and the others are off. Enabling moves a
 * notifier to the end and disabling takes it out; both finish with a pass over the list that hands
 * input to the new last entry.
 */
#include "ui/EventSystemNotifier.h"

#include <algorithm>

#include "engine/TypeRegistration.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/EventSystem.h"

ENGINE_TYPE(EventSystemNotifier, engine::Behaviour);

namespace {

std::vector<engine::Ref<EventSystemNotifier>>& List() {
  static std::vector<engine::Ref<EventSystemNotifier>> list;
  return list;
}

// Matches by raw address and does nothing for a notifier that is not listed.
void Erase(const EventSystemNotifier& n) {
  std::erase_if(List(), [&](const engine::Ref<EventSystemNotifier>& r) { return r.raw() == &n; });
}

}  // namespace

const std::vector<engine::Ref<EventSystemNotifier>>& EventSystemNotifier::Tracked() { return List(); }

void EventSystemNotifier::StartTrackingIncludedEventSystems(engine::GameObject& root) {
  for (const auto& es : root.GetComponentsInChildren<engine::EventSystem>(true))
    if (!es->GetComponent<EventSystemNotifier>()) es->gameObject().AddComponent<EventSystemNotifier>();
}

void EventSystemNotifier::RegisterEventSystemActive(EventSystemNotifier& notifier) {
  // Erasing first keeps one entry per notifier and renews its place: with A, B in the list,
  // enabling A again gives B, A, and A goes live.
  Erase(notifier);
  List().emplace_back(&notifier);
  UpdateTopEventSystem();
}

void EventSystemNotifier::RegisterEventSystemInactive(EventSystemNotifier& notifier) {
  Erase(notifier);
  UpdateTopEventSystem();
}

void EventSystemNotifier::RegisterEventSystemDestroyed(EventSystemNotifier& notifier) {
  RegisterEventSystemInactive(notifier);
}

void EventSystemNotifier::UpdateTopEventSystem() {
  // Dead references at the end must go first, because the last position decides who is live; one
  // left there would turn every living notifier off. Dead ones further down are just skipped.
  auto& list = List();
  while (!list.empty() && !list.back()) list.pop_back();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]) list[i]->SetComponentsEnabled(i + 1 == list.size());
}

void EventSystemNotifier::SetComponentsEnabled(bool enabled) {
  if (_eventSystem) _eventSystem->SetEnabled(enabled);
  if (_baseInputModule) _baseInputModule->SetEnabled(enabled);
}

bool EventSystemNotifier::IsEnabled() const { return _eventSystem && _eventSystem->enabled(); }

void EventSystemNotifier::Awake() {
  // A reference that is already set is kept; only an empty one is filled from this object.
  if (!_eventSystem) _eventSystem = GetComponent<engine::EventSystem>();
  if (!_baseInputModule) _baseInputModule = GetComponent<engine::BaseInputModule>();
}

void EventSystemNotifier::OnEnable() { RegisterEventSystemActive(*this); }
void EventSystemNotifier::OnDisable() { RegisterEventSystemInactive(*this); }
void EventSystemNotifier::OnDestroy() {
  if (gameObject().activeInHierarchy()) RegisterEventSystemDestroyed(*this);
  else Erase(*this);
}
