#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "progression/events/EventInfo.h"

namespace Corvane {
template <class T>
class DynamicRef;
}

namespace RunBasedEvents {

class EventInfoDialog;
class EventRecapDialog;
class RunBasedEventsViewModel;

// One loss marker of an event tile; ticked for a loss taken.
class EventLossesBox : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _checkMark;

  void TurnOnCheckMark() {
    if (_checkMark) _checkMark->SetActive(true);
  }

  BOOST_DESCRIBE_CLASS(EventLossesBox, (engine::Behaviour), (), (), (_checkMark))
};

// The tile of one event (in the mode dialog's list, atop the info and recap
// dialogs): its art, name, short description, entry cost or free-play
// label, wins, one marker per allowed loss with the losses ticked, a joined
// or not-joined panel and a live countdown to the event's end on the server
// clock. A tap selects the event and opens its recap (a finished run) or,
// in portrait for an event not joined, its info dialog (a tap reaches it
// through the button on the tile's object, when it has one). A tile expects to be
// filled once: markers are added, never removed. Main thread only.
class EventEntry : public engine::Behaviour {
 public:
  static constexpr const char* LocPlayForFree = "store_free_cost";
  static constexpr const char* LocEventsEndTimer = "eventEndsIn";
  static constexpr const char* LocDays = "timeDays";
  static constexpr const char* LocHours = "timeHour";
  static constexpr const char* LocMinutes = "timeMinute";
  static constexpr const char* LocSeconds = "timeSecond";
  // Loss markers made at most; a record asking for more is refused with an
  // error line.
  static constexpr int32_t kMaxLossMarkers = 100;

  engine::Ref<engine::Image> _backgroundSprite, _topImageSprite;
  engine::Ref<engine::GameObject> _eventBorder, _notJoinedEvent, _joinedEvent, _lossesMarkersParent;
  engine::Ref<engine::TextGraphic> _eventTitle, _shortEventDescription, _eventCost, _wins, _timer;
  engine::Ref<EventLossesBox> _lossesMarkerPrefab;
  engine::Ref<EventInfoDialog> _eventInfoDialog;
  engine::Ref<EventRecapDialog> _eventRecapDialog;
  engine::Ref<engine::GameObject> _newEventBadge;  // may be absent

  EventEntry();
  ~EventEntry() override;

  // The inline currency sprite tag of a fee: <sprite="Custom" name="Gold">.
  static std::string CurrencyTag(Corvane::CurrencyType currency);
  // The free-play label with a free play left, else the fee with its tag.
  static std::string CostText(const EventInfo& info);
  // The countdown text for secondsLeft (a time past reads 0 seconds); units:
  // the day, hour, minute and second texts.
  static std::string CountdownText(const std::string& prefix, const std::array<std::string, 4>& units,
                                   double secondsLeft);
  // "{wins}/{goal}".
  static std::string ProgressLabel(const EventInfo& info);

  void Init(EventInfoPtr eventToShow);
  void ToggleIsNewBadge(bool show);
  void SetEventBorder(bool active);
  void OnClicked();
  const EventInfoPtr& GetEventInfo() const { return _eventInfo; }

 protected:
  // A tile with a button on its object is tapped through it.
  void Awake() override;

 private:
  engine::Routine Background(EventInfoPtr info);
  engine::Routine Countdown(int64_t endTime);
  engine::Routine Click();

  EventInfoPtr _eventInfo;
  std::shared_ptr<Corvane::DynamicRef<RunBasedEventsViewModel>> _eventsViewModel;

  BOOST_DESCRIBE_CLASS(EventEntry, (engine::Behaviour), (), (),
                       (_backgroundSprite, _topImageSprite, _eventBorder, _notJoinedEvent, _joinedEvent,
                        _lossesMarkersParent, _eventTitle, _shortEventDescription, _eventCost, _wins, _timer,
                        _lossesMarkerPrefab, _eventInfoDialog, _eventRecapDialog, _newEventBadge))
};

}  // namespace RunBasedEvents
