#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "progression/events/EventInfo.h"

namespace Corvane {
template <class T>
class DynamicRef;
}

namespace RunBasedEvents {

class AboutEventsDialog;
class EventInfoCollectButton;
class EventNextRewardContainer;
class EventProgressBar;
class EventRules;
class JoinEventDialog;
class RunBasedEventsViewModel;

// The event panel of the landscape mode dialog: the selected event's full
// background (outside portrait), next reward, progress bar, wins over the
// goal, title, rules and join buttons, fading in on every update. Main
// thread only.
class EventDetails : public engine::Behaviour {
 public:
  engine::Ref<EventNextRewardContainer> _eventNextRewardContainer;
  engine::Ref<EventProgressBar> _eventProgressBar;
  engine::Ref<engine::TextGraphic> _eventProgressLabel, _eventTitle;
  engine::Ref<EventRules> _eventRules;
  engine::Ref<EventInfoCollectButton> _eventInfoCollectButton;
  engine::Ref<engine::GameObject> _eventFreeplayButton;
  engine::Ref<engine::Image> _fullBackgroundImage;
  engine::Ref<JoinEventDialog> _joinEventDialog;
  engine::Ref<AboutEventsDialog> aboutEventsDialog;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  float _canvasGroupFadeInSpeed = 2.0f;
  engine::Ref<engine::GameObject> _imageNextReward;

  EventDetails();
  ~EventDetails() override;

  void UpdateUi(EventInfoPtr currentEvent);
  void OnClicked();
  void InfoButtonClicked();
  const EventInfoPtr& GetEventInfo() const { return _eventInfo; }

 protected:
  // The pay and free-play buttons open the join dialog.
  void Awake() override;

 private:
  engine::Routine Panel(EventInfoPtr currentEvent);

  EventInfoPtr _eventInfo;
  engine::RoutineHandle _panel;
  std::shared_ptr<Corvane::DynamicRef<RunBasedEventsViewModel>> _eventsViewModel;

  BOOST_DESCRIBE_CLASS(EventDetails, (engine::Behaviour), (), (),
                       (_eventNextRewardContainer, _eventProgressBar, _eventProgressLabel, _eventTitle,
                        _eventRules, _eventInfoCollectButton, _eventFreeplayButton, _fullBackgroundImage,
                        _joinEventDialog, aboutEventsDialog, _canvasGroup, _canvasGroupFadeInSpeed,
                        _imageNextReward))
};

}  // namespace RunBasedEvents
