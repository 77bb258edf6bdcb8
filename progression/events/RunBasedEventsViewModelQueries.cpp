/*
 * Answers questions about the events and runs the main menu flows that bring the selected hero in
 * line with the active event. Lookups by id and of completed events await GetAllEvents and end
 * without a result if it faulted. MainMenuInitialize holds the load screen lock while
 * MainMenuEvents settles unlock state, list, config and active event, in that order. The flows
 * after a match recap and after the mode dialog start from GetMode and pass the hero to
 * SelectWayrider.
 */
#include "progression/events/RunBasedEventsViewModel.h"

#include <set>

#include "common/App.h"
#include "common/DynamicRef.h"
#include "decks/DeckViewModel.h"
#include "decks/WayriderService.h"
#include "engine/PlayerPrefs.h"
#include "net/FeatureConfigService.h"
#include "progression/quests/ProgressionViewModel.h"
#include "ui/MainMenuDirector.h"

namespace RunBasedEvents {

using ListRef = engine::Ref<ListOfEvents>;

// ---- queries ----

Corvane::MetaViewModel::RequestPtr<EventInfoPtr> RunBasedEventsViewModel::FindEvent(
    std::optional<std::string> eventId) {
  return StartRequest<EventInfoPtr>(
      [this, id = std::move(eventId)](Request<EventInfoPtr>::Setter r) { return Find(id, std::move(r)); });
}

// Searches the Events list only, not CompletedEvents, and the first match wins. An unset id, a
// faulted list and an unknown id all end without a result.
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
  // The last entry is taken without comparing dates, so the answer rests on the order of
  // CompletedEvents. The empty check has to come first, as back() on an empty vector is undefined.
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
  // No completed events gives no result, the same outcome as a failed list, so callers are never
  // handed an empty vector.
  if (list->IsFaulted() || list->Result()->CompletedEvents.empty()) co_return;
  result(list->Result()->CompletedEvents);
}

Corvane::MetaViewModel::RequestPtr<std::optional<Corvane::EventsConfig>>
RunBasedEventsViewModel::GetEventsConfig() {
  return CachedRequest(_eventsConfig, [this](Request<std::optional<Corvane::EventsConfig>>::Setter r) {
    return FetchConfig(std::move(r));
  });
}

engine::Routine RunBasedEventsViewModel::FetchConfig(
    Request<std::optional<Corvane::EventsConfig>>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _featureConfigService->GetEventsConfig();
  co_await call->Call();
  // A call that failed outright throws, while a reply without Success ends quietly with no result.
  if (call->IsError) throw Corvane::RequestFault::OfCall(*call);
  if (!call->Response.Success) co_return;
  const auto& configs = call->Response.Payload.FeatureConfigs;
  // Exactly one config is accepted. With none or with two there is no way to choose, and the
  // request ends without a result.
  if (configs.size() == 1) result(configs.front().Config);
}

Corvane::MetaViewModel::RequestPtr<std::vector<std::string>> RunBasedEventsViewModel::GetUnseenEvents() {
  return StartRequest<std::vector<std::string>>(
      [this](Request<std::vector<std::string>>::Setter r) { return Unseen(std::move(r)); });
}

engine::Routine RunBasedEventsViewModel::Unseen(Request<std::vector<std::string>>::Setter result) {
  std::set<std::string, std::less<>> seen;
  const std::string stored = engine::PlayerPrefs::GetString(LastSeenEventsKey, "");
  // Splits the stored ids at commas. For "a,b" the first pass finds the comma at 1 and adds "a",
  // then from is 2, no comma is left, and "b" is added before the loop ends. An empty string adds
  // one empty entry, which matches only an event with an empty id.
  for (std::size_t from = 0;;) {
    const std::size_t comma = stored.find(',', from);
    seen.insert(stored.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  auto list = GetAllEvents();
  co_await engine::EnumPtr(list);
  std::vector<std::string> unseen;
  // A faulted list still yields a result, an empty vector, so a failure looks like nothing new to
  // see.
  if (!list->IsFaulted()) {
    for (const EventInfoPtr& record : list->Result()->Events)
      if (!seen.contains(record->EventID)) unseen.push_back(record->EventID);
  }
  result(std::move(unseen));
}

// Replaces the stored ids instead of adding to them. With "a,b" stored and events b and c listed,
// "b,c" is written, and a would count as unseen if it came back. Unseen splits this string at
// commas, so an id must not contain one.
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

// Has three outcomes: true at the first eligible hero the player owns, false when there is none,
// and no result when the deck view model or the roster can't be had.
engine::Routine RunBasedEventsViewModel::OwnsEligible(EventInfoPtr info, Request<bool>::Setter result) {
  // An empty list of eligible ids means no hero qualifies, not that every hero does.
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
  if (engine::Ref<Tolvar::App> app = Corvane::DynamicRef<>::FindByType<Tolvar::App>())
    _loadLock = app->GetLoadScreenLock();
  // The early exits of MainMenuEvents come back here too, so the lock is released on each of them.
  // Without an app there is no lock, and the events are still set up.
  co_await MainMenuEvents();
  if (_loadLock) {
    _loadLock->Dispose();
    _loadLock.reset();
  }
}

engine::Routine RunBasedEventsViewModel::MainMenuEvents() {
  auto gate = IsFeatureUnlocked();
  co_await engine::EnumPtr(gate);
  // Promotion is checked only when the gate has answered and says locked; a faulted gate skips
  // this step.
  if (!gate->IsFaulted() && !gate->Result().Unlocked) {
    co_await _progressionViewModel->Wait();
    if (engine::Ref<Corvane::ProgressionViewModel> progression = _progressionViewModel->Value()) {
      auto promoted = progression->PlayerPromotion();
      co_await engine::EnumPtr(promoted);
      if (!promoted->IsFaulted() && promoted->Result()) {
        // Both have to be dropped before GetAllEvents below, or a list made while events were
        // locked could be served again.
        InvalidateFeatureUnlocked();  // the promotion may have unlocked events
        _allEventsCache.reset();
      }
    }
  }
  // Both requests are made before the first await, so they can run side by side. The active event
  // is asked for afterwards because it depends on the list.
  auto events = GetAllEvents();
  auto config = GetEventsConfig();
  co_await engine::EnumPtr(events);
  co_await engine::EnumPtr(config);
  auto active = GetActiveEvent();
  co_await engine::EnumPtr(active);
  const EventInfoPtr run = active->IsFaulted() ? nullptr : active->Result();
  engine::Ref<Tolvar::App> app = Corvane::DynamicRef<>::FindByType<Tolvar::App>();
  const std::string snap = app ? app->Intent.TryGetExtra<std::string>("MainMenuSnap").second : std::string();
  if (!run) {
    SelectedWayriderInitialized = true;
    co_return;
  }
  // A run still waiting for its hero is left for standard mode when the menu opens without a
  // "MainMenuSnap" extra. With one, the event stays active.
  if (snap.empty() && run->EnrollmentState == Corvane::Net::EnrollmentState::WayriderSelect) {
    co_await engine::EnumPtr(SetStandardMode());
    SelectedWayriderInitialized = true;
    co_return;
  }
  // The hero id is read from the run's deck, so both the state and the deck are checked first.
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
  // The type check is what makes the static_cast valid: ModeRoutine reports Event only through a
  // RunBasedEvents object. The local current keeps that object alive while active refers into it.
  if (current && current->Type() == ModeType::Event) {
    const auto& active = static_cast<const ::RunBasedEvents::RunBasedEvents&>(*current).ActiveEvent;
    if (active && active->Deck) hero = active->Deck->WayriderId;
  } else {
    hero = _wayriderService->StandardSelectedWayriderId();
  }
  co_await SelectWayrider(hero);
}

// The id is taken by value so that the coroutine's frame owns it across the awaits; a reference
// could outlive the caller's string. Without a deck view model nothing is selected.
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
    // The two states exclude each other: a run ready to play selects its deck's hero, one without
    // a hero yet opens the hero choice. In other states only the selection below is updated.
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
  // Outside an event the standard hero is put back and the event selection is cleared.
  co_await SelectWayrider(_wayriderService->StandardSelectedWayriderId());
  AssignSelectedEvent(nullptr);
}

// Null maps to None, which BannerManagerBase::BannerName turns into the plain league name.
Corvane::Net::EventType RunBasedEventsViewModel::DeriveEventType(const EventInfoPtr& info) {
  return info ? info->EventType : Corvane::Net::EventType::None;
}

}  // namespace RunBasedEvents
