/*
 * Holds the event state of the player: start-up from the saved settings, the cached feature gate
 * and event list, and the timer that drops the list when it goes stale. GetAllEvents drives most
 * of it: FetchEvents waits for start-up, asks the gate, calls the gateway, falls back to Standard
 * mode if the active event is gone, and only then has the loader rebuild the shared list. The
 * selection and the timer are derived from that result. InvalidateEvents drops the cached request,
 * so the next ask fetches again.
 */
#include "progression/events/RunBasedEventsViewModel.h"

#include <algorithm>

#include "app/PlayerPreferences.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/Utils.h"
#include "decks/DeckViewModel.h"
#include "engine/TypeRegistration.h"
#include "progression/events/RunBasedEventsService.h"
#include "progression/events/RunBasedEventsViewModelInternal.h"
#include "progression/quests/ProgressionViewModel.h"
#include "ui/MainMenuDirector.h"

ENGINE_TYPE(RunBasedEvents::RunBasedEventsViewModel, Corvane::MetaViewModel);

namespace RunBasedEvents {

using Corvane::ApiErrorCode;
using Corvane::ApiErrorCodeText;
using Corvane::PlayerPreferences;
using Corvane::Net::EventClientResponse;
using Corvane::Net::EventClientView;
using Corvane::Net::FeatureUnlockedResponse;
using ListRef = engine::Ref<ListOfEvents>;
using ViewModelDetail::ErrorCodeOf;
using ViewModelDetail::IsNone;

// ---- state ----

RunBasedEventsViewModel::RunBasedEventsViewModel()
    : _deckViewModel(Corvane::DynamicRef<>::SearchByType<Corvane::DeckViewModel>()),
      _progressionViewModel(Corvane::DynamicRef<>::SearchByType<Corvane::ProgressionViewModel>()),
      _mainMenuDirector(Corvane::DynamicRef<>::SearchByType<Corvane::MainMenuDirector>()) {}

// Gives a null reference when no loader is set, which ClearListAsset relies on.
ListRef RunBasedEventsViewModel::ListOfEvents() const {
  return _runBasedEventsLoader ? _runBasedEventsLoader->GetListOfEvents() : ListRef();
}

void RunBasedEventsViewModel::AssignSelectedEvent(EventInfoPtr info) {
  // Compares pointers, not event ids: a rebuilt list holds new records, so selecting the same
  // event from it still raises the change event.
  if (info == _selectedEvent) return;
  _selectedEvent = std::move(info);
  OnModeSelectionChanged();
}

void RunBasedEventsViewModel::Start() { StartCoroutine(StartRoutine()); }

// Restores the saved mode and active event once the app's children have started. _hasStarted is
// set last because WaitForStart releases FetchEvents on it, and that routine reads both values.
engine::Routine RunBasedEventsViewModel::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  const std::string active = PlayerPreferences::GetString(ActiveEventIdKey, "");
  // An empty setting means no active event, so the optional stays unset and does not hold an empty
  // id.
  if (!active.empty()) _activeEventID = active;
  const auto mode = static_cast<ModeType>(PlayerPreferences::GetInt(CurrentModeTypeKey, 0));
  _currentModeType = mode;
  _currentSelectionType = mode;
  _hasStarted = true;
}

engine::Routine RunBasedEventsViewModel::WaitForStart() {
  while (!_hasStarted) co_await engine::NextFrame{};
}

void RunBasedEventsViewModel::InvalidateEvents() {
  // Reset before the events are raised, so a listener that calls GetAllEvents at once starts a new
  // fetch and does not get the old request.
  _allEventsCache.reset();
  OnEventsUpdated();
  OnModeChanged();
}

void RunBasedEventsViewModel::InvalidateEventsConfig() {
  _eventsConfig.reset();
  OnEventsConfigChanged();
}

void RunBasedEventsViewModel::ClearListAsset() {
  if (ListRef list = ListOfEvents()) list->Clear();
}

// ---- the feature gate and the list ----

Corvane::MetaViewModel::RequestPtr<FeatureUnlockedResponse> RunBasedEventsViewModel::IsFeatureUnlocked() {
  return CachedRequest(_isFeatureUnlocked, [this](Request<FeatureUnlockedResponse>::Setter r) {
    return FeatureGate(std::move(r));
  });
}

engine::Routine RunBasedEventsViewModel::FeatureGate(Request<FeatureUnlockedResponse>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = RunBasedEventsService().IsFeatureUnlocked();
  co_await call->Call();
  if (call->IsError) throw Corvane::RequestFault::OfCall(*call);
  // A reply without success counts as locked and is a normal result; only a failed call, thrown
  // above, faults the request.
  result(call->Response.Success ? call->Response.Payload : FeatureUnlockedResponse{false});
}

Corvane::MetaViewModel::RequestPtr<ListRef> RunBasedEventsViewModel::GetAllEvents() {
  return CachedRequest(_allEventsCache,
                       [this](Request<ListRef>::Setter r) { return FetchEvents(std::move(r)); });
}

engine::Routine RunBasedEventsViewModel::FetchEvents(Request<ListRef>::Setter result) {
  co_await WaitForStart();
  auto gate = IsFeatureUnlocked();
  co_await engine::EnumPtr(gate);
  // Only a clear "not unlocked" answer stops here. If the gate request itself faulted, the list is
  // still asked for and the server decides.
  if (!gate->IsFaulted() && !gate->Result().Unlocked) {
    ClearListAsset();
    if (_currentModeType == ModeType::Event) co_await engine::EnumPtr(SetStandardMode());
    throw EventsRequestException("Events feature is not unlocked.",
                                 ApiErrorCode::EVENTS_FEATURE_NOT_UNLOCKED);
  }
  auto call = RunBasedEventsService().GetAllEvents();
  co_await call->Call();
  // A failed call leaves the shared list and the mode as they were, unlike a refusal below, which
  // clears the list and leaves Event mode.
  if (call->IsError) throw Corvane::RequestFault::OfCall(*call);
  if (!call->Response.Success) {
    const ApiErrorCode code = ErrorCodeOf(call->Response);
    const std::string message =
        code == ApiErrorCode::EVENTS_FEATURE_NOT_UNLOCKED
            ? Corvane::Format("Player must reach requisite level to receive event data. Error Code {0}",
                              ApiErrorCodeText(code))
            : Corvane::Format("Failed to get all events. Error Code {0}", ApiErrorCodeText(code));
    ClearListAsset();
    if (_currentModeType == ModeType::Event) co_await engine::EnumPtr(SetStandardMode());
    throw EventsRequestException(message, code);
  }
  const EventClientResponse payload = call->Response.Payload;
  if (payload.ActiveEvents.empty()) {
    ClearListAsset();
    if (_currentModeType == ModeType::Event) co_await engine::EnumPtr(SetStandardMode());
  }
  if (!IsNone(_activeEventID)) {
    auto view = std::find_if(payload.ActiveEvents.begin(), payload.ActiveEvents.end(),
                             [&](const EventClientView& v) { return v.EventData.Id == *_activeEventID; });
    // The active event must be both listed and joined: if "event-paid" is still listed but Joined
    // is false, the mode falls back just as if it were missing. Awaiting this before the rebuild
    // lets the loader and the selection below read _activeEventID as it stands after the
    // fall-back.
    if ((view == payload.ActiveEvents.end() || !view->Joined) && _currentModeType == ModeType::Event) {
      co_await engine::EnumPtr(SetStandardMode());
    }
  }
  if (!_runBasedEventsLoader) throw Corvane::RequestFault::Other("The events view model has no loader");
  _runBasedEventsLoader->FillListOfEvents(payload, _activeEventID);
  ListRef list = ListOfEvents();
  // Stays null when there is no active event or the new list lacks it, and assigning null then
  // clears the selection.
  EventInfoPtr selected;
  if (!IsNone(_activeEventID)) {
    for (const EventInfoPtr& record : list->Events) {
      if (record->EventID == *_activeEventID) {
        selected = record;
        break;
      }
    }
  }
  AssignSelectedEvent(selected);
  RefreshCutoffTimer(payload);
  result(list);
}

// Finds the next moment at which the list goes stale. A joined event counts until its end, another
// only until its cut-off: a joined one with cut-off 400 and end 900 beside an unjoined one with
// cut-off 600 gives 600. Events without the relevant time are skipped.
void RunBasedEventsViewModel::RefreshCutoffTimer(const EventClientResponse& payload) {
  std::optional<int64_t> earliest;
  for (const EventClientView& view : payload.ActiveEvents) {
    const std::optional<int64_t> candidate = view.Joined ? view.EventData.EndTime : view.EventData.CutoffTime;
    if (candidate && (!earliest || *candidate < *earliest)) earliest = candidate;
  }
  // Stopped before the early return, so a timer set for an earlier payload cannot drop the new
  // list when no time is left to wait for.
  _cutoffTimerRoutine.Stop();
  _cutoffTimerRoutine = {};
  if (!earliest) return;
  _cutoffTimerRoutine = StartCoroutine(
      Corvane::Utils::CallAfterExpireTime(static_cast<double>(*earliest), [this] { InvalidateEvents(); }));
}

}  // namespace RunBasedEvents
