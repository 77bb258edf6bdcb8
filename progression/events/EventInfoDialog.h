#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextGraphic.h"
#include "progression/events/EventInfo.h"
#include "ui/CanvasDialog.h"

namespace Corvane {
template <class T>
class DynamicRef;
}

namespace RunBasedEvents {

class AboutEventsDialog;
class EventEntry;
class EventInfoCollectButton;
class EventNextRewardContainer;
class EventProgressBar;
class EventRules;
class JoinEventDialog;
class RunBasedEventsViewModel;

// One event in full, the portrait screen: its tile, progress bar with the
// reward slots, the next reward, the wins over the goal, the rules, and the
// pay or free-play button (neither for a player without an allowed hero).
// Hidden while it asks whether the player owns an allowed hero, then shown
// fading in. Its buttons open the join and the about dialogs. Main thread
// only.
class EventInfoDialog : public CanvasDialog {
 public:
  engine::Ref<EventEntry> _eventEntry;
  engine::Ref<EventNextRewardContainer> _eventNextRewardContainer;
  engine::Ref<EventProgressBar> _eventProgressBar;
  engine::Ref<engine::TextGraphic> _eventProgressLabel;
  engine::Ref<EventRules> _eventRules;
  engine::Ref<EventInfoCollectButton> _eventInfoCollectButton;  // may be absent
  engine::Ref<engine::GameObject> _eventFreeplayButton;
  engine::Ref<JoinEventDialog> _joinEventDialog;
  engine::Ref<AboutEventsDialog> aboutEventsDialog;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  float _canvasGroupFadeInSpeed = 2.0f;  // alpha per second

  EventInfoDialog();
  ~EventInfoDialog() override;

  // won is not used.
  void Init(EventInfoPtr newEvent, bool won);
  void OnClicked();
  void InfoButtonClicked();
  const EventInfoPtr& GetEventInfo() const { return _eventInfo; }
  bool Ready() const { return _ready; }

 protected:
  // The pay and free-play buttons open the join dialog.
  void Awake() override;

 private:
  engine::Routine SetUp();

  EventInfoPtr _eventInfo;
  bool _ready = false;
  std::shared_ptr<Corvane::DynamicRef<RunBasedEventsViewModel>> _eventsViewModel;

  BOOST_DESCRIBE_CLASS(EventInfoDialog, (CanvasDialog), (), (),
                       (_eventEntry, _eventNextRewardContainer, _eventProgressBar, _eventProgressLabel,
                        _eventRules, _eventInfoCollectButton, _eventFreeplayButton, _joinEventDialog,
                        aboutEventsDialog, _canvasGroup, _canvasGroupFadeInSpeed))
};

}  // namespace RunBasedEvents
