#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class BaseInputModule;
class EventSystem;
}  // namespace engine

// Keeps only one UI event system live: the one whose notifier was enabled
// last. A dialog that brings its own event system takes over UI input while
// it is shown; the one before comes back when the dialog's notifier is
// disabled or destroyed. Main thread only.
class EventSystemNotifier : public engine::Behaviour {
 public:
  engine::Ref<engine::EventSystem> _eventSystem;
  engine::Ref<engine::BaseInputModule> _baseInputModule;

  // Gives every event system below `root` (inactive ones included) a notifier.
  static void StartTrackingIncludedEventSystems(engine::GameObject& root);
  static void RegisterEventSystemActive(EventSystemNotifier& notifier);
  static void RegisterEventSystemInactive(EventSystemNotifier& notifier);
  static void RegisterEventSystemDestroyed(EventSystemNotifier& notifier);
  static void UpdateTopEventSystem();
  // The notifiers in order of their last enabling; the last one is live.
  static const std::vector<engine::Ref<EventSystemNotifier>>& Tracked();

  void EnableEventSystemComponents() { SetComponentsEnabled(true); }
  void DisableEventSystemComponents() { SetComponentsEnabled(false); }
  void SetComponentsEnabled(bool enabled);
  bool IsEnabled() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  BOOST_DESCRIBE_CLASS(EventSystemNotifier, (engine::Behaviour), (), (), (_eventSystem, _baseInputModule))
};
