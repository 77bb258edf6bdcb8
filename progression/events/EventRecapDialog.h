#pragma once

#include <memory>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "progression/events/EventInfo.h"
#include "rewards/PostMatchScreens.h"

namespace Corvane {
class LeagueDialog;
template <class T>
class DynamicRef;
}  // namespace Corvane

namespace RunBasedEvents {

class EventEntry;
class EventInfoDialog;
class EventProgressBar;
class RunBasedEventsViewModel;

// The sum of a run: its tile, progress bar, wins over the goal, a
// "completed" title for a finished run, and a win or loss wrap-up after the
// match just played ("Loss" when no match was just won). Main thread only.
class EventRecapDialog : public Corvane::PostMatchEventRecap {
 public:
  static constexpr const char* LocEventProgress = "EventProgress";
  static constexpr const char* LocEventCompleted = "eventCompleted!";

  engine::Ref<EventEntry> _eventEntry;
  engine::Ref<EventProgressBar> _eventProgressBar;
  engine::Ref<engine::TextGraphic> _eventProgressLabel, _eventRecapTitle;
  engine::Ref<engine::Animator> _wrapUpAnimator;
  engine::Ref<engine::GameObject> _finalProgressLabel;

  // The wrap-up trigger: "Win" after a won match within the goal, "Loss"
  // otherwise within the allowed losses, none beyond both.
  static std::optional<std::string> WrapUp(const EventInfo& info, bool justWon);

  void Init(EventInfoPtr currentEvent) override { UpdateUI(std::move(currentEvent)); }
  void UpdateUI(EventInfoPtr currentEvent);
  const EventInfoPtr& GetEventInfo() const { return _eventInfo; }
  const std::optional<std::string>& LastWrapUp() const { return _lastWrapUp; }

 private:
  EventInfoPtr _eventInfo;
  std::optional<std::string> _lastWrapUp;

  BOOST_DESCRIBE_CLASS(EventRecapDialog, (Corvane::PostMatchEventRecap), (), (),
                       (_eventEntry, _eventProgressBar, _eventProgressLabel, _eventRecapTitle,
                        _wrapUpAnimator, _finalProgressLabel))
};

// The main menu's widget of the active event: its art, name and progress;
// a tap opens its info dialog (portrait) or the league dialog (landscape).
// Started outside Event mode it hides itself; showing it by mode is the
// menu's widget manager's job. Main thread only.
class EventsButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _eventSprite;
  engine::Ref<engine::TextGraphic> _eventTitle, _eventProgress;
  engine::Ref<EventInfoDialog> _eventInfoDialog;
  engine::Ref<Corvane::LeagueDialog> _leagueDialog;

  EventsButton();
  ~EventsButton() override;

  void UpdateUI();
  void OnClicked();
  const EventInfoPtr& ShownEvent() const { return _event; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine Refresh();
  engine::Routine Art(EventInfoPtr info);

  EventInfoPtr _event;
  bool _subscribed = false;
  std::shared_ptr<Corvane::DynamicRef<RunBasedEventsViewModel>> _eventsViewModel;

  BOOST_DESCRIBE_CLASS(EventsButton, (engine::Behaviour), (), (),
                       (_eventSprite, _eventTitle, _eventProgress, _eventInfoDialog, _leagueDialog))
};

}  // namespace RunBasedEvents
