/*
 * Fills one event tile from a shared record and answers taps on it. Init writes the texts, loss
 * markers and joined panels directly, and leaves the background art and the countdown to routines
 * of their own, since both take time. The record Init stores is the one a later tap acts on: Click
 * waits for the view model, then either opens the recap or selects the event and may open its info
 * dialog. Widgets are tested before use, so a tile lacking one goes without that part. The static
 * text builders keep no state, and other event screens use ProgressLabel too.
 */
#include "progression/events/EventEntry.h"

#include <cmath>

#include <boost/describe/enum_to_string.hpp>

#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "common/SceneOverrides.h"
#include "common/Utils.h"
#include "engine/Instantiate.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "progression/events/EventInfoDialog.h"
#include "progression/events/EventRecapDialog.h"
#include "progression/events/EventWidgets.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(RunBasedEvents::EventLossesBox, engine::Behaviour);
ENGINE_TYPE(RunBasedEvents::EventEntry, engine::Behaviour);

namespace RunBasedEvents {

// The view model is reached through a handle; its Wait has to finish before Value is read, as
// Click does.
EventEntry::EventEntry() : _eventsViewModel(Corvane::DynamicRef<>::SearchByType<RunBasedEventsViewModel>()) {}

EventEntry::~EventEntry() = default;

std::string EventEntry::CurrencyTag(Corvane::CurrencyType currency) {
  // A value with no described enumerator gives the nullptr default, and the tag then carries its
  // number: an undescribed 7 becomes name="7".
  const char* name = boost::describe::enum_to_string(currency, nullptr);
  return Corvane::Format("<sprite=\"Custom\" name=\"{0}\">",
                         name ? std::string(name) : std::to_string(static_cast<int32_t>(currency)));
}

std::string EventEntry::CostText(const EventInfo& info) {
  // One free play is enough to replace the fee, whatever EventCost says.
  if (info.FreePlaysRemaining >= 1) return EventWidgets::Localized(LocPlayForFree);
  return CurrencyTag(info.EntryCostCurrencyType) + " " + std::to_string(info.EventCost);
}

std::string EventEntry::ProgressLabel(const EventInfo& info) {
  return Corvane::Format("{0}/{1}", info.WinProgress, info.TotalWinGoal);
}

std::string EventEntry::CountdownText(const std::string& prefix, const std::array<std::string, 4>& units,
                                      double secondsLeft) {
  // Whole seconds; a time past (or not a number) reads 0 seconds, one beyond
  // a 64-bit count the largest.
  const double clamped = secondsLeft > 0.0 ? std::min(secondsLeft, 9.2e18) : 0.0;
  // The cap of 9.2e18 lies below the int64_t maximum of about 9.22e18, so this cast stays in
  // range.
  const auto total = static_cast<int64_t>(std::floor(clamped));
  // Each unit is the remainder within the next larger one: 93784 seconds split into 1 day, 2
  // hours, 3 minutes and 4 seconds.
  const int64_t days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60,
                seconds = total % 60;
  auto part = [&](int64_t value, std::size_t unit) { return std::to_string(value) + units[unit]; };
  // From one day up, minutes and seconds are dropped, so 93784 seconds show 1 day and 2 hours.
  // Below a day the leading zero units are left out but inner zeros stay: 3600 seconds show 1
  // hour, 0 minutes and 0 seconds.
  if (days >= 1) return prefix + " " + part(days, 0) + " " + part(hours, 1);
  if (hours < 1 && minutes < 1) return prefix + " " + part(seconds, 3);
  if (hours < 1) return prefix + " " + part(minutes, 2) + " " + part(seconds, 3);
  return prefix + " " + part(hours, 1) + " " + part(minutes, 2) + " " + part(seconds, 3);
}

void EventEntry::Init(EventInfoPtr eventToShow) {
  _eventInfo = std::move(eventToShow);
  // A null record is stored but leaves the tile's widgets as they were, and taps then do nothing.
  if (!_eventInfo) return;
  const EventInfo& info = *_eventInfo;
  StartCoroutine(Background(_eventInfo));
  if (_eventTitle) _eventTitle->SetText(info.EventName);
  if (_shortEventDescription) _shortEventDescription->SetText(info.ShortDescription);
  if (_eventCost) _eventCost->SetText(CostText(info));
  if (_wins) _wins->SetText(std::to_string(info.WinProgress));
  if (info.TotalLosses > kMaxLossMarkers) {
    Tolvar::Log::Error("EventEntry", "The event " + info.EventID + " allows " +
                                         std::to_string(info.TotalLosses) +
                                         " losses, more than a tile shows; no loss markers are made");
  } else if (_lossesMarkerPrefab) {
    // The first LossesProgress markers are ticked: with 3 losses allowed and 1 taken, marker 0 is
    // ticked and 1 and 2 are not. A total of zero or less makes none.
    for (int32_t i = 0; i < info.TotalLosses; ++i) {
      engine::Ref<EventLossesBox> marker = engine::Instantiate(
          *_lossesMarkerPrefab, _lossesMarkersParent ? &_lossesMarkersParent->transform() : nullptr);
      if (marker && i < info.LossesProgress) marker->TurnOnCheckMark();
    }
  }
  // A finished run counts as joined even if JoinedEvent is false, so exactly one of the two panels
  // is on.
  const bool joined = info.JoinedEvent || info.CompletedEvent;
  if (_joinedEvent) _joinedEvent->SetActive(joined);
  if (_notJoinedEvent) _notJoinedEvent->SetActive(!joined);
  // An event without an end time starts no countdown, so the timer has to be blanked here.
  if (_timer) _timer->SetText("");
  if (info.EndTime) StartCoroutine(Countdown(*info.EndTime));
}

engine::Routine EventEntry::Background(EventInfoPtr info) {
  // The wait has no time-out, which is why it runs apart from the rest of Init. The by-value
  // pointer keeps the record alive meanwhile.
  co_await info->BackgroundSprite.AwaitAssignment();
  if (_backgroundSprite) _backgroundSprite->SetSprite(info->BackgroundSprite.Value());
  if (_topImageSprite) _topImageSprite->SetSprite(info->BackgroundSprite.Value());
}

engine::Routine EventEntry::Countdown(int64_t endTime) {
  const std::string prefix = EventWidgets::Localized(LocEventsEndTimer);
  const std::array<std::string, 4> units{EventWidgets::Localized(LocDays), EventWidgets::Localized(LocHours),
                                         EventWidgets::Localized(LocMinutes),
                                         EventWidgets::Localized(LocSeconds)};
  for (;;) {
    // The time left is worked out afresh from endTime on each pass, so delays in the one-second
    // waits do not add up.
    const double left = Corvane::Utils::RealTimeLeft(static_cast<double>(endTime));
    if (_timer) _timer->SetText(CountdownText(prefix, units, left));
    co_await engine::Seconds{1.0f};
    // Tests the value just shown, so the 0-second text is written before the routine ends. The
    // negated test also ends it on a value that is not a number.
    if (!(left > 0.0)) co_return;
  }
}

void EventEntry::ToggleIsNewBadge(bool show) {
  if (_newEventBadge) _newEventBadge->SetActive(show);
}

void EventEntry::SetEventBorder(bool active) {
  if (_eventBorder) _eventBorder->SetActive(active);
}

void EventEntry::Awake() {
  ToggleIsNewBadge(false);
  if (const engine::Ref<engine::Button> button = GetComponent<engine::Button>())
    button->onClick.AddListener(this, &EventEntry::OnClicked);
}

void EventEntry::OnClicked() { StartCoroutine(Click()); }

engine::Routine EventEntry::Click() {
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEventsViewModel> events = _eventsViewModel->Value();
  // This copy holds the record through the waits below, even if the tile is given another one.
  EventInfoPtr info = _eventInfo;
  if (!events || !info) co_return;
  // A finished run goes to its recap without being selected.
  if (info->CompletedEvent) {
    if (_eventRecapDialog)
      if (engine::Ref<EventRecapDialog> recap = ShowOnAppStack(*_eventRecapDialog, true)) recap->Init(info);
    co_return;
  }
  auto select = events->SetSelectedEvent(info);
  co_await engine::EnumPtr(select);
  // The event is already selected here; in landscape, or once joined, the selection is all a tap
  // does.
  if (Tolvar::SceneOverrides::IsLandscapeMode() || info->JoinedEvent) co_return;
  if (_eventInfoDialog)
    if (engine::Ref<EventInfoDialog> dialog = ShowOnAppStack(*_eventInfoDialog, true))
      dialog->Init(info, false);
}

}  // namespace RunBasedEvents
