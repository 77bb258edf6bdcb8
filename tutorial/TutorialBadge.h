#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"

namespace RunBasedEvents {
class RunBasedEventsViewModel;
}

namespace Corvane {

template <class T>
class DynamicRef;

// The main menu's badge of events the player has not seen: shown while the
// events view model lists unseen events, hidden when the list is empty or
// cannot be had. It refreshes when enabled and whenever the events screen
// has been seen. Main thread only.
class TutorialBadge : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _badge;

  TutorialBadge();
  ~TutorialBadge() override;

  void Refresh();

  BOOST_DESCRIBE_CLASS(TutorialBadge, (engine::Behaviour), (_badge), (), ())

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine Subscribe();
  engine::Routine RefreshRoutine();

  bool _subscribed = false;
  std::shared_ptr<DynamicRef<RunBasedEvents::RunBasedEventsViewModel>> _eventsViewModel;
};

}  // namespace Corvane
