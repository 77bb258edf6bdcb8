/*
 * Keeps the play mode, the active event's id and the player's selection in step, and stores mode
 * and id in the player preferences. Public calls wrap a routine in a request, and each routine
 * awaits WaitForStart before it reads the shared fields. A choice enters through
 * HandleModeSelection; a joined event goes on through SetActiveEvent to SetActiveEventId, which
 * writes the id and the Event mode together. Reading runs the other way: GetMode asks
 * GetActiveEvent, which looks for the flagged record in the list of events.
 */
#include "progression/events/RunBasedEventsViewModel.h"

#include <algorithm>

#include "app/PlayerPreferences.h"
#include "progression/events/RunBasedEventsViewModelInternal.h"

namespace RunBasedEvents {

using Corvane::PlayerPreferences;
using ListRef = engine::Ref<ListOfEvents>;
using ViewModelDetail::IsNone;

// ---- mode and active event ----

Corvane::MetaViewModel::RequestPtr<std::shared_ptr<Mode>> RunBasedEventsViewModel::GetMode() {
  return StartRequest<std::shared_ptr<Mode>>(
      [this](Request<std::shared_ptr<Mode>>::Setter r) { return ModeRoutine(std::move(r)); });
}

engine::Routine RunBasedEventsViewModel::ModeRoutine(Request<std::shared_ptr<Mode>>::Setter result) {
  co_await WaitForStart();
  if (_currentModeType == ModeType::Event) {
    auto active = GetActiveEvent();
    co_await engine::EnumPtr(active);
    if (!active->IsFaulted() && active->Result()) {
      result(std::make_shared<::RunBasedEvents::RunBasedEvents>(active->Result()));
      co_return;
    }
  } else if (_currentModeType == ModeType::Training) {
    result(std::make_shared<Training>());
    co_return;
  } else if (_currentModeType == ModeType::Standard) {
    result(std::make_shared<Standard>());
    co_return;
  }
  // Reached when the mode is Event but the active event faulted or came back null. Only this field
  // drops to Standard, so the next GetMode answers Standard without asking for the event again.
  _currentModeType = ModeType::Standard;  // not written to the settings
  result(std::make_shared<Standard>());
}

Corvane::MetaViewModel::RequestPtr<EventInfoPtr> RunBasedEventsViewModel::GetActiveEvent() {
  return StartRequest<EventInfoPtr>(
      [this](Request<EventInfoPtr>::Setter r) { return ActiveEventRoutine(std::move(r)); });
}

engine::Routine RunBasedEventsViewModel::ActiveEventRoutine(Request<EventInfoPtr>::Setter result) {
  co_await WaitForStart();
  if (IsNone(_activeEventID)) co_return;
  auto list = GetAllEvents();
  co_await engine::EnumPtr(list);
  // A failed list clears the active id but leaves _currentModeType at Event; ModeRoutine then gets
  // no record and does the fallback to Standard.
  if (list->IsFaulted()) {
    SetActiveEventId(nullptr);
    co_return;
  }
  // Checked again because the id may have been cleared while the list was awaited.
  if (IsNone(_activeEventID)) co_return;
  for (const EventInfoPtr& record : list->Result()->Events) {
    // The record is found by its flag, not by comparing ids, so flag and _activeEventID have to
    // change together.
    if (record->ActiveEvent) {
      result(record);
      co_return;
    }
  }
}

Corvane::MetaViewModel::RequestPtr<bool> RunBasedEventsViewModel::SetStandardMode() {
  return StartRequest<bool>([this](Request<bool>::Setter r) {
    return HandleModeSelection(ModeType::Standard, nullptr, std::move(r));
  });
}

Corvane::MetaViewModel::RequestPtr<bool> RunBasedEventsViewModel::SetTrainingMode() {
  return StartRequest<bool>([this](Request<bool>::Setter r) {
    return HandleModeSelection(ModeType::Training, nullptr, std::move(r));
  });
}

Corvane::MetaViewModel::RequestPtr<bool> RunBasedEventsViewModel::SetSelectedEvent(EventInfoPtr info) {
  return StartRequest<bool>([this, info = std::move(info)](Request<bool>::Setter r) {
    return HandleModeSelection(ModeType::Event, info, std::move(r));
  });
}

// Gives true when a choice was carried out and no result when there was nothing to change. With
// Training selected, a second SetTrainingMode stops at the type comparison and raises no events.
engine::Routine RunBasedEventsViewModel::HandleModeSelection(ModeType target, EventInfoPtr info,
                                                             Request<bool>::Setter result) {
  co_await WaitForStart();
  if (target == ModeType::Event) {
    const std::optional<std::string> wanted = info ? std::optional(info->EventID) : std::nullopt;
    const std::optional<std::string> selected =
        _selectedEvent ? std::optional(_selectedEvent->EventID) : std::nullopt;
    // Events compare by id, so switching from event "a" to event "b" goes on although the type is
    // Event both times. Null with nothing selected also counts as equal.
    if (wanted == selected) co_return;
  } else if (target == _currentSelectionType) {
    co_return;
  }
  _currentSelectionType = target;
  // Fields and preferences are all written before the two events are raised, so a handler that
  // calls GetMode already gets the new mode.
  if (target == ModeType::Standard || target == ModeType::Training) {
    _currentModeType = target;
    PlayerPreferences::SetInt(CurrentModeTypeKey, static_cast<int32_t>(target));
    PlayerPreferences::SetString(ActiveEventIdKey, "");
    _activeEventID.reset();
    _selectedEvent.reset();
    OnModeSelectionChanged();
    OnModeChanged();
    result(true);
    co_return;
  }
  if (target != ModeType::Event) {
    result(true);
    co_return;
  }
  if (info) {
    ListRef list = ListOfEvents();
    const bool listed =
        list && std::any_of(list->Events.begin(), list->Events.end(),
                            [&](const EventInfoPtr& r) { return r->EventID == info->EventID; });
    if (!listed) co_return;
    // An event not yet joined only becomes the selection. Mode and active id stay as they are,
    // since SetActiveEvent accepts joined records only.
    if (!info->JoinedEvent) {
      AssignSelectedEvent(info);
      result(true);
      co_return;
    }
  }
  // A named local: g++ 12 destroys a temporary made inside a co_await twice.
  std::optional<std::string> activeId = info ? std::optional(info->EventID) : std::nullopt;
  co_await SetActiveEvent(std::move(activeId));
  AssignSelectedEvent(info);
  result(true);
}

engine::Routine RunBasedEventsViewModel::SetActiveEvent(std::optional<std::string> eventId) {
  co_await WaitForStart();
  if (ListRef list = ListOfEvents()) {
    for (const EventInfoPtr& record : list->Events) record->ActiveEvent = false;
  }
  if (IsNone(eventId)) {
    SetActiveEventId(nullptr);
    co_return;
  }
  auto all = GetAllEvents();
  co_await engine::EnumPtr(all);
  if (all->IsFaulted()) {
    SetActiveEventId(nullptr);
    co_return;
  }
  for (const EventInfoPtr& record : all->Result()->Events) {
    if (record->EventID == *eventId && record->JoinedEvent) {
      // The flag goes up before the id is set: SetActiveEventId raises OnModeChanged, and a
      // handler that asks for the active event must find the flagged record.
      record->ActiveEvent = true;
      SetActiveEventId(record.get());
    }
  }
}

// Null info and an empty EventID both mean no event, and an unset id equals an empty one, so
// clearing twice writes and raises nothing. Clearing leaves the mode itself untouched.
void RunBasedEventsViewModel::SetActiveEventId(const EventInfo* info) {
  std::optional<std::string> id;
  if (info && !info->EventID.empty()) id = info->EventID;
  if (id == _activeEventID || (IsNone(id) && IsNone(_activeEventID))) return;
  _activeEventID = id;
  PlayerPreferences::SetString(ActiveEventIdKey, id.value_or(""));
  if (id) {
    // The selection follows: otherwise a later SetStandardMode (retirement,
    // a vanished event) would find Standard still selected and change nothing.
    _currentSelectionType = ModeType::Event;
    _currentModeType = ModeType::Event;
    PlayerPreferences::SetInt(CurrentModeTypeKey, static_cast<int32_t>(ModeType::Event));
  }
  // Raised once the mode is the event's: its handlers read the mode at once.
  OnModeChanged();
}

}  // namespace RunBasedEvents
