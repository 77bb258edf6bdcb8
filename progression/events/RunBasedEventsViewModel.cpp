#include "progression/events/RunBasedEventsViewModel.h"

#include <algorithm>
#include <set>

#include "app/App.h"
#include "app/CorvaneApp.h"
#include "app/DynamicRef.h"
#include "app/Format.h"
#include "app/PlayerPreferences.h"
#include "app/Utils.h"
#include "decks/DeckViewModel.h"
#include "decks/WayriderService.h"
#include "engine/PlayerPrefs.h"
#include "engine/TypeRegistration.h"
#include "net/FeatureConfigService.h"
#include "net/MirelleWebManager.h"
#include "progression/events/RunBasedEventsService.h"
#include "progression/quests/ProgressionViewModel.h"
#include "ui/MainMenuDirector.h"

ENGINE_TYPE(RunBasedEvents::RunBasedEventsViewModel, Corvane::MetaViewModel);

namespace RunBasedEvents {

using Corvane::ApiErrorCode;
using Corvane::ApiErrorCodeText;
using Corvane::PlayerPreferences;
using Corvane::Net::EnrollmentResponse;
using Corvane::Net::EventClientResponse;
using Corvane::Net::EventClientView;
using Corvane::Net::FeatureUnlockedResponse;
using Tolvar::WebManager::WebException;
using ListRef = engine::Ref<ListOfEvents>;

namespace {

bool IsNone(const std::optional<std::string>& id) { return !id || id->empty(); }

template <class T>
ApiErrorCode ErrorCodeOf(const Corvane::ApiResponse<T>& response) {
  return response.Error ? response.Error->ErrorCode : ApiErrorCode::SENTINEL;
}

}  // namespace

// ---- state ----

RunBasedEventsViewModel::RunBasedEventsViewModel()
    : _deckViewModel(Corvane::DynamicRef<>::SearchByType<Corvane::DeckViewModel>()),
      _progressionViewModel(Corvane::DynamicRef<>::SearchByType<Corvane::ProgressionViewModel>()),
      _mainMenuDirector(Corvane::DynamicRef<>::SearchByType<Corvane::MainMenuDirector>()) {}

ListRef RunBasedEventsViewModel::ListOfEvents() const {
  return _runBasedEventsLoader ? _runBasedEventsLoader->GetListOfEvents() : ListRef();
}

Corvane::Net::RunBasedEventsService& RunBasedEventsViewModel::RunBasedEventsService() {
  return *WebManager().RunBasedEventsService;
}

void RunBasedEventsViewModel::AssignSelectedEvent(EventInfoPtr info) {
  if (info == _selectedEvent) return;
  _selectedEvent = std::move(info);
  OnModeSelectionChanged();
}

void RunBasedEventsViewModel::Start() { StartCoroutine(StartRoutine()); }

engine::Routine RunBasedEventsViewModel::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  const std::string active = PlayerPreferences::GetString(ActiveEventIdKey, "");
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
  if (Faulted<FeatureUnlockedResponse>(_isFeatureUnlocked)) _isFeatureUnlocked.reset();
  if (!_isFeatureUnlocked) {
    _isFeatureUnlocked = StartRequest<FeatureUnlockedResponse>(
        [this](Request<FeatureUnlockedResponse>::Setter r) { return FeatureGate(std::move(r)); });
  }
  return _isFeatureUnlocked;
}

engine::Routine RunBasedEventsViewModel::FeatureGate(Request<FeatureUnlockedResponse>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = RunBasedEventsService().IsFeatureUnlocked();
  co_await call->Call();
  if (call->IsError) throw WebException(call->ErrorText());
  result(call->Response.Success ? call->Response.Payload : FeatureUnlockedResponse{false});
}

Corvane::MetaViewModel::RequestPtr<ListRef> RunBasedEventsViewModel::GetAllEvents() {
  if (Faulted<ListRef>(_allEventsCache)) _allEventsCache.reset();
  if (!_allEventsCache) {
    _allEventsCache =
        StartRequest<ListRef>([this](Request<ListRef>::Setter r) { return FetchEvents(std::move(r)); });
  }
  return _allEventsCache;
}

engine::Routine RunBasedEventsViewModel::FetchEvents(Request<ListRef>::Setter result) {
  co_await WaitForStart();
  auto gate = IsFeatureUnlocked();
  co_await engine::EnumPtr(gate);
  if (!gate->IsFaulted() && !gate->Result().Unlocked) {
    ClearListAsset();
    if (_currentModeType == ModeType::Event) co_await engine::EnumPtr(SetStandardMode());
    throw EventsRequestException("Events feature is not unlocked.",
                                 ApiErrorCode::EVENTS_FEATURE_NOT_UNLOCKED);
  }
  auto call = RunBasedEventsService().GetAllEvents();
  co_await call->Call();
  if (call->IsError) throw WebException(call->ErrorText());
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
    if ((view == payload.ActiveEvents.end() || !view->Joined) && _currentModeType == ModeType::Event) {
      co_await engine::EnumPtr(SetStandardMode());
    }
  }
  if (!_runBasedEventsLoader) throw std::logic_error("The events view model has no loader");
  _runBasedEventsLoader->FillListOfEvents(payload, _activeEventID);
  ListRef list = ListOfEvents();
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

void RunBasedEventsViewModel::RefreshCutoffTimer(const EventClientResponse& payload) {
  std::optional<int64_t> earliest;
  for (const EventClientView& view : payload.ActiveEvents) {
    const std::optional<int64_t> candidate = view.Joined ? view.EventData.EndTime : view.EventData.CutoffTime;
    if (candidate && (!earliest || *candidate < *earliest)) earliest = candidate;
  }
  _cutoffTimerRoutine.Stop();
  _cutoffTimerRoutine = {};
  if (!earliest) return;
  _cutoffTimerRoutine = StartCoroutine(
      Corvane::Utils::CallAfterExpireTime(static_cast<double>(*earliest), [this] { InvalidateEvents(); }));
}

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
  if (list->IsFaulted()) {
    SetActiveEventId(nullptr);
    co_return;
  }
  if (IsNone(_activeEventID)) co_return;
  for (const EventInfoPtr& record : list->Result()->Events) {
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

engine::Routine RunBasedEventsViewModel::HandleModeSelection(ModeType target, EventInfoPtr info,
                                                             Request<bool>::Setter result) {
  co_await WaitForStart();
  if (target == ModeType::Event) {
    const std::optional<std::string> wanted = info ? std::optional(info->EventID) : std::nullopt;
    const std::optional<std::string> selected =
        _selectedEvent ? std::optional(_selectedEvent->EventID) : std::nullopt;
    if (wanted == selected) co_return;
  } else if (target == _currentSelectionType) {
    co_return;
  }
  _currentSelectionType = target;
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
    if (!info->JoinedEvent) {
      AssignSelectedEvent(info);
      result(true);
      co_return;
    }
  }
  co_await SetActiveEvent(info ? std::optional(info->EventID) : std::nullopt);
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
      record->ActiveEvent = true;
      SetActiveEventId(record.get());
    }
  }
}

void RunBasedEventsViewModel::SetActiveEventId(const EventInfo* info) {
  std::optional<std::string> id;
  if (info && !info->EventID.empty()) id = info->EventID;
  if (id == _activeEventID || (IsNone(id) && IsNone(_activeEventID))) return;
  _activeEventID = id;
  PlayerPreferences::SetString(ActiveEventIdKey, id.value_or(""));
  OnModeChanged();
  if (id) {
    // The selection follows: otherwise a later SetStandardMode (retirement,
    // a vanished event) would find Standard still selected and change nothing.
    _currentSelectionType = ModeType::Event;
    _currentModeType = ModeType::Event;
    PlayerPreferences::SetInt(CurrentModeTypeKey, static_cast<int32_t>(ModeType::Event));
  }
}

// ---- runs on the server ----

Corvane::MetaViewModel::RequestPtr<EnrollmentResponse> RunBasedEventsViewModel::EnrollInEvent(
    std::string eventId) {
  return StartRequest<EnrollmentResponse>(
      [this, id = std::move(eventId)](Request<EnrollmentResponse>::Setter r) {
        return Enroll(id, std::move(r));
      });
}

engine::Routine RunBasedEventsViewModel::Enroll(std::string eventId,
                                                Request<EnrollmentResponse>::Setter result) {
  auto call = RunBasedEventsService().EnrollInEvent(eventId);
  co_await call->Call();
  if (call->IsError) throw WebException(call->ErrorText());
  if (!call->Response.Success) {
    const ApiErrorCode code = ErrorCodeOf(call->Response);
    throw EventsRequestException("Failed to set an event as Enroll: " + ApiErrorCodeText(code), code);
  }
  ListRef list = ListOfEvents();
  EventInfoPtr record;
  if (list) {
    for (const EventInfoPtr& r : list->Events)
      if (r->EventID == eventId) record = r;
  }
  // The server has enrolled the player already; the list is out of date.
  if (!record) throw std::out_of_range("The event " + eventId + " is not in the list of events");
  record->JoinedEvent = true;
  co_await SetActiveEvent(eventId);
  InvalidateEvents();
  result(call->Response.Payload);
}

Corvane::MetaViewModel::RequestPtr<std::optional<boost::json::value>>
RunBasedEventsViewModel::RetireFromEvent(std::string enrollmentId) {
  return StartRequest<std::optional<boost::json::value>>(
      [this, id = std::move(enrollmentId)](Request<std::optional<boost::json::value>>::Setter r) {
        return Retire(id, std::move(r));
      });
}

engine::Routine RunBasedEventsViewModel::Retire(std::string enrollmentId,
                                                Request<std::optional<boost::json::value>>::Setter result) {
  auto call = RunBasedEventsService().RetireFromEvent(enrollmentId);
  co_await call->Call();
  if (call->IsError) throw WebException(call->ErrorText());
  if (!call->Response.Success) {
    const ApiErrorCode code = ErrorCodeOf(call->Response);
    throw EventsRequestException("Failed to retire from an event: " + ApiErrorCodeText(code), code);
  }
  co_await engine::EnumPtr(SetStandardMode());
  InvalidateEvents();
  if (!call->Response.Payload.is_null()) result(call->Response.Payload);
}

Corvane::MetaViewModel::RequestPtr<std::optional<EnrollmentResponse>>
RunBasedEventsViewModel::SelectEventWayriderOption(Corvane::Net::SelectWayriderOptionRequest request) {
  return StartRequest<std::optional<EnrollmentResponse>>(
      [this, request = std::move(request)](Request<std::optional<EnrollmentResponse>>::Setter r) {
        return SelectOption(request, std::move(r));
      });
}

engine::Routine RunBasedEventsViewModel::SelectOption(
    Corvane::Net::SelectWayriderOptionRequest request,
    Request<std::optional<EnrollmentResponse>>::Setter result) {
  auto call = RunBasedEventsService().SelectEventWayriderOption(request);
  co_await call->Call();
  if (call->IsError) throw WebException(call->ErrorText());
  if (!call->Response.Success) co_return;
  InvalidateEvents();
  result(call->Response.Payload);
}

Corvane::MetaViewModel::RequestPtr<std::optional<boost::json::value>>
RunBasedEventsViewModel::MarkEndCelebrationSeen(std::string enrollmentId) {
  return StartRequest<std::optional<boost::json::value>>(
      [this, id = std::move(enrollmentId)](Request<std::optional<boost::json::value>>::Setter r) {
        return MarkSeen(id, std::move(r));
      });
}

engine::Routine RunBasedEventsViewModel::MarkSeen(std::string enrollmentId,
                                                  Request<std::optional<boost::json::value>>::Setter result) {
  auto call = RunBasedEventsService().MarkEndCelebrationSeen(enrollmentId);
  co_await call->Call();
  if (call->IsError) throw WebException(call->ErrorText());
  if (!call->Response.Success) co_return;
  InvalidateEvents();
  result(call->Response.Payload);
}

Corvane::MetaViewModel::RequestPtr<std::optional<EventClientView>> RunBasedEventsViewModel::UpdateEvent(
    std::string eventId) {
  return StartRequest<std::optional<EventClientView>>(
      [this, id = std::move(eventId)](Request<std::optional<EventClientView>>::Setter r) {
        return Update(id, std::move(r));
      });
}

engine::Routine RunBasedEventsViewModel::Update(std::string eventId,
                                                Request<std::optional<EventClientView>>::Setter result) {
  auto call = RunBasedEventsService().GetEvent(eventId);
  co_await call->Call();
  if (call->IsError) throw WebException(call->ErrorText());
  if (!call->Response.Success) co_return;
  if (!_runBasedEventsLoader) throw std::logic_error("The events view model has no loader");
  _runBasedEventsLoader->UpdateEvent(call->Response.Payload, _activeEventID);
  InvalidateEvents();
  result(call->Response.Payload);
}

// ---- queries ----

Corvane::MetaViewModel::RequestPtr<EventInfoPtr> RunBasedEventsViewModel::FindEvent(
    std::optional<std::string> eventId) {
  return StartRequest<EventInfoPtr>(
      [this, id = std::move(eventId)](Request<EventInfoPtr>::Setter r) { return Find(id, std::move(r)); });
}

engine::Routine RunBasedEventsViewModel::Find(std::optional<std::string> eventId,
                                              Request<EventInfoPtr>::Setter result) {
  if (!eventId) co_return;
  auto list = GetAllEvents();
  co_await engine::EnumPtr(list);
  if (list->IsFaulted()) co_return;
  for (const EventInfoPtr& record : list->Result()->Events) {
    if (record->EventID == *eventId) {
      result(record);
      co_return;
    }
  }
}

Corvane::MetaViewModel::RequestPtr<EventInfoPtr> RunBasedEventsViewModel::GetLastCompletedEvent() {
  return StartRequest<EventInfoPtr>(
      [this](Request<EventInfoPtr>::Setter r) { return LastCompleted(std::move(r)); });
}

engine::Routine RunBasedEventsViewModel::LastCompleted(Request<EventInfoPtr>::Setter result) {
  auto list = GetAllEvents();
  co_await engine::EnumPtr(list);
  if (list->IsFaulted() || list->Result()->CompletedEvents.empty()) co_return;
  result(list->Result()->CompletedEvents.back());
}

Corvane::MetaViewModel::RequestPtr<std::optional<std::vector<EventInfoPtr>>>
RunBasedEventsViewModel::GetAllCompletedEvents() {
  return StartRequest<std::optional<std::vector<EventInfoPtr>>>(
      [this](Request<std::optional<std::vector<EventInfoPtr>>>::Setter r) {
        return AllCompleted(std::move(r));
      });
}

engine::Routine RunBasedEventsViewModel::AllCompleted(
    Request<std::optional<std::vector<EventInfoPtr>>>::Setter result) {
  auto list = GetAllEvents();
  co_await engine::EnumPtr(list);
  if (list->IsFaulted() || list->Result()->CompletedEvents.empty()) co_return;
  result(list->Result()->CompletedEvents);
}

Corvane::MetaViewModel::RequestPtr<std::optional<Corvane::EventsConfig>>
RunBasedEventsViewModel::GetEventsConfig() {
  if (Faulted<std::optional<Corvane::EventsConfig>>(_eventsConfig)) _eventsConfig.reset();
  if (!_eventsConfig) {
    _eventsConfig = StartRequest<std::optional<Corvane::EventsConfig>>(
        [this](Request<std::optional<Corvane::EventsConfig>>::Setter r) {
          return FetchConfig(std::move(r));
        });
  }
  return _eventsConfig;
}

engine::Routine RunBasedEventsViewModel::FetchConfig(
    Request<std::optional<Corvane::EventsConfig>>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = WebManager().FeatureConfigService->GetEventsConfig();
  co_await call->Call();
  if (call->IsError) throw WebException(call->ErrorText());
  if (!call->Response.Success) co_return;
  const auto& configs = call->Response.Payload.FeatureConfigs;
  if (configs.size() == 1) result(configs.front().Config);
}

Corvane::MetaViewModel::RequestPtr<std::vector<std::string>> RunBasedEventsViewModel::GetUnseenEvents() {
  return StartRequest<std::vector<std::string>>(
      [this](Request<std::vector<std::string>>::Setter r) { return Unseen(std::move(r)); });
}

engine::Routine RunBasedEventsViewModel::Unseen(Request<std::vector<std::string>>::Setter result) {
  std::set<std::string, std::less<>> seen;
  const std::string stored = engine::PlayerPrefs::GetString(LastSeenEventsKey, "");
  for (std::size_t from = 0;;) {
    const std::size_t comma = stored.find(',', from);
    seen.insert(stored.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  auto list = GetAllEvents();
  co_await engine::EnumPtr(list);
  std::vector<std::string> unseen;
  if (!list->IsFaulted()) {
    for (const EventInfoPtr& record : list->Result()->Events)
      if (!seen.contains(record->EventID)) unseen.push_back(record->EventID);
  }
  result(std::move(unseen));
}

void RunBasedEventsViewModel::SetCurrentEventsSeen() {
  std::string ids;
  if (ListRef list = ListOfEvents()) {
    for (std::size_t i = 0; i < list->Events.size(); ++i) ids += (i ? "," : "") + list->Events[i]->EventID;
  }
  engine::PlayerPrefs::SetString(LastSeenEventsKey, ids);
  OnEventsScreenSeen();
}

Corvane::MetaViewModel::RequestPtr<bool> RunBasedEventsViewModel::PlayerOwnsEligibleWayrider(
    EventInfoPtr info) {
  return StartRequest<bool>(
      [this, info = std::move(info)](Request<bool>::Setter r) { return OwnsEligible(info, std::move(r)); });
}

engine::Routine RunBasedEventsViewModel::OwnsEligible(EventInfoPtr info, Request<bool>::Setter result) {
  if (!info || info->AvailableWayriderIds.empty()) {
    result(false);
    co_return;
  }
  co_await _deckViewModel->Wait();
  engine::Ref<Corvane::DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto roster = decks->GetWayriders();
  co_await engine::EnumPtr(roster);
  if (roster->IsFaulted() || !roster->Result()) co_return;
  const auto heroes = roster->Result();
  for (const std::string& id : info->AvailableWayriderIds) {
    for (const Corvane::WayriderResponse& hero : *heroes) {
      if (hero.WayriderId == id && hero.Owned) {
        result(true);
        co_return;
      }
    }
  }
  result(false);
}

engine::Routine RunBasedEventsViewModel::MainMenuInitialize() {
  co_await Tolvar::App::IsDoneStartingChildren();
  engine::Ref<Corvane::CorvaneApp> app = Corvane::CorvaneApp::Instance();
  if (app) _loadLock = app->GetLoadScreenLock();
  co_await MainMenuEvents();
  if (_loadLock) {
    _loadLock->Dispose();
    _loadLock.reset();
  }
}

engine::Routine RunBasedEventsViewModel::MainMenuEvents() {
  auto gate = IsFeatureUnlocked();
  co_await engine::EnumPtr(gate);
  if (!gate->IsFaulted() && !gate->Result().Unlocked) {
    co_await _progressionViewModel->Wait();
    if (engine::Ref<Corvane::ProgressionViewModel> progression = _progressionViewModel->Value()) {
      auto promoted = progression->PlayerPromotion();
      co_await engine::EnumPtr(promoted);
      if (!promoted->IsFaulted() && promoted->Result()) {
        InvalidateFeatureUnlocked();  // the promotion may have unlocked events
        _allEventsCache.reset();
      }
    }
  }
  auto events = GetAllEvents();
  auto config = GetEventsConfig();
  co_await engine::EnumPtr(events);
  co_await engine::EnumPtr(config);
  auto active = GetActiveEvent();
  co_await engine::EnumPtr(active);
  const EventInfoPtr run = active->IsFaulted() ? nullptr : active->Result();
  engine::Ref<Corvane::CorvaneApp> app = Corvane::CorvaneApp::Instance();
  const std::string snap = app ? app->Intent.TryGetExtra<std::string>("MainMenuSnap").second : std::string();
  if (!run) {
    SelectedWayriderInitialized = true;
    co_return;
  }
  if (snap.empty() && run->EnrollmentState == Corvane::Net::EnrollmentState::WayriderSelect) {
    co_await engine::EnumPtr(SetStandardMode());
    SelectedWayriderInitialized = true;
    co_return;
  }
  if (run->EnrollmentState == Corvane::Net::EnrollmentState::ReadyToPlay && run->Deck) {
    co_await _deckViewModel->Wait();
    if (engine::Ref<Corvane::DeckViewModel> decks = _deckViewModel->Value())
      (void)decks->SetSelectedWayrider(run->Deck->WayriderId);
  }
  SelectedWayriderInitialized = true;
}

engine::Routine RunBasedEventsViewModel::OnPostEventMatchRecap() {
  auto mode = GetMode();
  co_await engine::EnumPtr(mode);
  if (mode->IsFaulted()) co_return;
  std::string hero;
  const std::shared_ptr<Mode> current = mode->Result();
  if (current && current->Type() == ModeType::Event) {
    const auto& active = static_cast<const ::RunBasedEvents::RunBasedEvents&>(*current).ActiveEvent;
    if (active && active->Deck) hero = active->Deck->WayriderId;
  } else {
    hero = WebManager().WayriderService->StandardSelectedWayriderId();
  }
  co_await SelectWayrider(hero);
}

engine::Routine RunBasedEventsViewModel::SelectWayrider(std::string wayriderId) {
  co_await _deckViewModel->Wait();
  if (engine::Ref<Corvane::DeckViewModel> decks = _deckViewModel->Value()) {
    auto selected = decks->SetSelectedWayrider(wayriderId);
    co_await engine::EnumPtr(selected);
  }
}

void RunBasedEventsViewModel::OnEventsModeDialogDismiss() { StartCoroutine(ModeDialogExit()); }

engine::Routine RunBasedEventsViewModel::ModeDialogExit() {
  auto mode = GetMode();
  co_await engine::EnumPtr(mode);
  if (mode->IsFaulted()) co_return;
  const std::shared_ptr<Mode> current = mode->Result();
  if (current && current->Type() == ModeType::Event) {
    const EventInfoPtr active = static_cast<const ::RunBasedEvents::RunBasedEvents&>(*current).ActiveEvent;
    if (active && active->EnrollmentState == Corvane::Net::EnrollmentState::ReadyToPlay && active->Deck)
      co_await SelectWayrider(active->Deck->WayriderId);
    if (active && active->EnrollmentState == Corvane::Net::EnrollmentState::WayriderSelect) {
      co_await _mainMenuDirector->Wait();
      if (engine::Ref<Corvane::MainMenuDirector> director = _mainMenuDirector->Value())
        director->EnterWayriderSelect();
    }
    AssignSelectedEvent(active);
    co_return;
  }
  co_await SelectWayrider(WebManager().WayriderService->StandardSelectedWayriderId());
  AssignSelectedEvent(nullptr);
}

Corvane::Net::EventType RunBasedEventsViewModel::DeriveEventType(const EventInfoPtr& info) {
  return info ? info->EventType : Corvane::Net::EventType::None;
}

}  // namespace RunBasedEvents
