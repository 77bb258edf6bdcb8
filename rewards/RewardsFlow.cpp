/*
 * Plays a player's rewards at the main menu as coroutines, in two phases that share the request
 * members. Start runs the first: under the load-screen lock it waits for the view models, issues
 * the requests and awaits them. ShowRewards is the second: it reads the finished requests through
 * HasResult or PostMatch and plays its stages one after another, noting their names with Stage. It
 * does not wait for the prefetch itself, so a caller has to see PrefetchDone first, or the stages
 * that need a request find none and skip. Screens and effects can vanish while a coroutine is
 * suspended, which is why the polling loops test their Ref again on each frame.
 */
#include "rewards/RewardsFlow.h"

#include <algorithm>

#include "common/App.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "matchmaking/ExtraEventData.h"
#include "matchmaking/MatchmakingClient.h"
#include "progression/events/Mode.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/LeagueViewModel.h"
#include "progression/quests/ProgressionViewModel.h"
#include "progression/quests/QuestViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/LockerListener.h"
#include "rewards/ModelWaits.h"
#include "rewards/PostMatchScreens.h"
#include "rewards/VfxController.h"
#include "telemetry/MirelleAnalytics.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/PlayerData.h"
#include "ui/StandardDialogs.h"

// The second argument is the base class, and PostMatchRewards is listed ahead of RewardsFlow,
// which derives from it.
ENGINE_TYPE(Corvane::PostMatchRewards, engine::Behaviour);
ENGINE_TYPE(Corvane::RewardsFlow, Corvane::PostMatchRewards);
ENGINE_TYPE(Corvane::PostMatchPlayerLevel, engine::Behaviour);
ENGINE_TYPE(Corvane::PostMatchLeagueManager, engine::Behaviour);
ENGINE_TYPE(Corvane::PostMatchLeagueBanner, engine::Behaviour);
ENGINE_TYPE(Corvane::PostMatchQuestProgress, CanvasDialog);
ENGINE_TYPE(Corvane::PostMatchLeaguePromotion, CanvasDialog);
ENGINE_TYPE(Corvane::PostMatchNewQuests, engine::Behaviour);
ENGINE_TYPE(Corvane::PostMatchEventRecap, CanvasDialog);

namespace Corvane {

namespace {

using T = GameConstants::LockerType;
using Source = GameConstants::RewardSource;
// Both strings are lookup keys, one for an intent extra and one for a player preference. They have
// to match what the writer of the value uses, or the lookup comes back empty.
constexpr const char* kExtraEventData = "ExtraEventData";
constexpr const char* kExternalPlayerId = "external_player_id";

// False for a request that was never issued, still runs or has faulted. True does not promise
// content: several results are optionals or lists, so callers go on to test Result() itself.
template <class R>
bool HasResult(const R& request) {
  return request && !request->IsExecuting && !request->IsFaulted();
}

// Looks the client up anew on each call; both callers cope with an empty Ref.
engine::Ref<Mirelle::Matchmaking::MatchmakingClient> Matchmaker() {
  return DynamicRef<>::FindByType<Mirelle::Matchmaking::MatchmakingClient>();
}

// Waits, a frame at a time, until the effect has reached its target (or is gone).
engine::Routine UntilMoved(engine::Ref<VfxController> vfx) {
  while (vfx && !vfx->MoveToTargetFinished()) co_await engine::NextFrame{};
}
// Polls for the end of the fade-out instead of the arrival. An effect that was never spawned ends
// the wait at once, without costing a frame.
engine::Routine UntilFaded(engine::Ref<VfxController> vfx) {
  while (vfx && !vfx->FadeOutFinished()) co_await engine::NextFrame{};
}

}  // namespace

// The searches begin here, but what they look for may register later or not at all. Later code
// therefore dereferences the handles freely and tests what Value() returns.
RewardsFlow::RewardsFlow()
    : _mainMenuHUDRefs(DynamicRef<>::SearchByType<MainMenuHUDRefs>()),
      _leagueViewModel(DynamicRef<>::SearchByType<LeagueViewModel>()),
      _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()),
      _progressionViewModel(DynamicRef<>::SearchByType<ProgressionViewModel>()),
      _questViewModel(DynamicRef<>::SearchByType<QuestViewModel>()),
      _playerLevel(DynamicRef<>::SearchByType<PostMatchPlayerLevel>()),
      _leaguePointsBanner(DynamicRef<>::SearchByType<PostMatchLeagueBanner>()),
      _playerData(DynamicRef<>::SearchByType<PlayerData>()),
      _eventsViewModel(DynamicRef<>::SearchByType<::RunBasedEvents::RunBasedEventsViewModel>()) {}

RewardsFlow::~RewardsFlow() = default;

void RewardsFlow::Start() { StartCoroutine(StartRoutine()); }

// Covers destruction in the middle of the prefetch, when StartRoutine may not get to its own
// release. After a finished prefetch there is no lock left and the call does nothing more.
void RewardsFlow::OnDestroy() { ReleaseLoadScreen(); }

// May be called repeatedly: the member is emptied before the lock is handed back, so a lock is
// returned once at most.
void RewardsFlow::ReleaseLoadScreen() {
  _holdsLoadScreen = false;
  if (!_loadScreenLock) return;
  // The header keeps the lock as a shared_ptr<void>, so the cast has to name the very type that
  // GetLoadScreenLock supplied.
  auto lock = std::static_pointer_cast<Tolvar::App::LoadScreenLock>(std::move(_loadScreenLock));
  _loadScreenLock.reset();
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance()) {
    app->ReturnLoadScreenLock(std::move(lock));
  } else {
    // With the App already gone there is nobody to return the lock to, so it is disposed of
    // directly.
    lock->Dispose();
  }
}

engine::Routine RewardsFlow::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  // Without an App no lock is taken, yet the prefetch still runs and sets its flag.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance()) {
    _loadScreenLock = app->GetLoadScreenLock();
    _holdsLoadScreen = true;
  }
  // Bounded: the load screen is held until the prefetch ends, and a hub
  // without one of these must not keep the player behind it.
  ModelWaits waits("RewardsFlow");
  engine::EnumPtr hudWait = waits.For(_mainMenuHUDRefs, "main-menu HUD");
  co_await hudWait;
  if (engine::Ref<MainMenuHUDRefs> hud = _mainMenuHUDRefs->Value()) hud->EnableBattleButton(false);
  // The callee keeps a reference to the local waits. That holds because this coroutine stays
  // suspended, with its frame alive, until the prefetch has ended.
  co_await PrefetchRewardsData(waits);
  // Set before the lock goes back, so code that runs on the release already sees the prefetch as
  // done.
  _prefetchDone = true;
  ReleaseLoadScreen();
}

// Works in steps that must keep their order: the models first, then the requests made through
// them, then the screens' own preparation, and last the wait for the requests.
engine::Routine RewardsFlow::PrefetchRewardsData(ModelWaits& waits) {
  std::vector<engine::EnumPtr> models{waits.For(_progressionViewModel, "progression view model"),
                                      waits.For(_inventoryViewModel, "inventory view model"),
                                      waits.For(_leagueViewModel, "league view model"),
                                      waits.For(_questViewModel, "quest view model"),
                                      waits.For(_playerData, "player data"),
                                      waits.For(_eventsViewModel, "events view model")};
  for (const engine::EnumPtr& wait : models) co_await wait;
  // Comes after the last wait, so whatever is still missing is reported together instead of one
  // warning at a time.
  waits.WarnMissing();
  // The requests are created here and awaited only further down, so that one need not finish
  // before the next is issued. A missing model leaves its request null, which HasResult treats
  // like a failure.
  if (auto progression = _progressionViewModel->Value())
    _postMatchProgress = progression->GetPostMatchProgress();
  if (auto inventory = _inventoryViewModel->Value()) {
    _leaguePromotions = inventory->GetLockerItems(T::LeaguePromotionAward);
    _eventRewards = inventory->GetLockerItems(T::EventReward);
  }
  if (auto quests = _questViewModel->Value()) _playerQuestData = quests->GetQuestData();
  if (auto leagues = _leagueViewModel->Value()) _playerProgress = leagues->GetPlayerProgress();

  // The level display is not among the objects waited for above; it is prepared only if it has
  // registered by now.
  if (engine::Ref<PostMatchPlayerLevel> level = _playerLevel->Value())
    co_await level->InitializePlayerLevel();
  if (_leagueManager) co_await _leagueManager->Initialize();
  if (_lockerListener) co_await _lockerListener->GetLockerItems();

  // A faulted request ends its wait too. Nothing is checked here, since the stages ask HasResult
  // when they read.
  if (_postMatchProgress) co_await engine::EnumPtr(_postMatchProgress);
  if (_eventRewards) co_await engine::EnumPtr(_eventRewards);
  if (_leaguePromotions) co_await engine::EnumPtr(_leaguePromotions);
  if (_playerQuestData) co_await engine::EnumPtr(_playerQuestData);
  if (_playerProgress) co_await engine::EnumPtr(_playerProgress);
}

// Empty in two cases: the request gave no usable result, or it succeeded and there is no match
// record. Callers get their own copy, which stays valid across their suspensions.
std::optional<PostMatchProgress> RewardsFlow::PostMatch() const {
  if (!HasResult(_postMatchProgress)) return std::nullopt;
  return _postMatchProgress->Result();
}

GameConstants::RewardSource RewardsFlow::LastBattleRewardSource() const {
  engine::Ref<Mirelle::Matchmaking::MatchmakingClient> matchmaker = Matchmaker();
  return matchmaker && matchmaker->LocalPlayerJustWon ? Source::MatchWin : Source::None;
}

engine::Routine RewardsFlow::ShowRewards() {
  // ShowTrophyRewardVfx adds to the same list without clearing it, so its stage follows those of
  // the last ShowRewards.
  _stagesRun.clear();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  // The counters run on across visits, so only their growth during this run counts. With 2 failed
  // claims before and 5 after, and the number of errors shown unchanged, the closing check shows
  // one message.
  const int32_t failedBefore = inventory ? inventory->FailedClaims() : 0;
  const int32_t shownBefore = inventory ? inventory->ClaimErrorsShown() : 0;
  // Read before the first suspension, because the win flag it depends on is cleared further down.
  const Source source = LastBattleRewardSource();
  co_await ShowXpRewardVfx();
  // Started but not awaited, so the level display updates while the gold stage goes on.
  if (engine::Ref<PostMatchPlayerLevel> level = _playerLevel->Value())
    level->StartCoroutine(level->UpdatePlayerLevelUI());
  // Has to precede the lockers: the listener takes the gold out of their rewards here, and it is
  // shown as one flying sum.
  co_await ShowGoldRewardVfx();
  co_await ShowLockerItems(source);
  co_await UpdateQuestProgress();
  if (engine::Ref<PostMatchPlayerLevel> level = _playerLevel->Value()) {
    Stage("levelUp");
    co_await level->RunLevelUpRewards();
  }
  std::optional<std::string> activeEventId;
  if (engine::Ref<::RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value()) {
    auto mode = events->GetMode();
    co_await engine::EnumPtr(mode);
    if (!mode->IsFaulted()) {
      // Other modes fail the cast and a run-based mode may have no active event; either way
      // activeEventId stays empty.
      if (auto eventMode = std::dynamic_pointer_cast<::RunBasedEvents::RunBasedEvents>(mode->Result()))
        if (eventMode->ActiveEvent) activeEventId = eventMode->ActiveEvent->EventID;
    }
  }
  std::optional<std::string> eventId;
  // A run shows the event wrap-up or the league promotion, not both. The second test guards the
  // dereference in the call below.
  if (ShouldShowEventWrapUp(activeEventId, eventId) && eventId) {
    co_await HandleEventWrapUp(*eventId);
  } else {
    co_await LeaguePromotionRoutine();
  }
  // The win is consumed only after the lockers have used it; a second run would get Source::None.
  if (engine::Ref<Mirelle::Matchmaking::MatchmakingClient> matchmaker = Matchmaker())
    matchmaker->LocalPlayerJustWon = false;
  if (HasResult(_eventRewards) && _eventRewards->Result() && !_eventRewards->Result()->empty())
    co_await ShowLockerItems(Source::Event, *_eventRewards->Result());
  if (_forgeQuestManager && _forgeQuestManager->ShouldShowNewQuests()) {
    Stage("newQuests");
    co_await _forgeQuestManager->ShowNewQuestsRoutine();
  }
  // Claims that failed quietly (the gateway gone half way) leave their
  // rewards in the lockers for the next visit; the player is told once, at
  // the menu, unless a claim error was already shown.
  if (inventory && inventory->FailedClaims() > failedBefore && inventory->ClaimErrorsShown() == shownBefore)
    inventory->ShowClaimLockerError();
}

engine::Routine RewardsFlow::ShowXpRewardVfx() {
  const std::optional<PostMatchProgress> record = PostMatch();
  if (!record || !record->PostMatchLevelProgress || record->PostMatchLevelProgress->XpAwarded < 1) co_return;
  // Noted before the player is looked up, so the stage is listed even when no PlayerData exists to
  // fly to.
  Stage("xp");
  engine::Ref<PlayerData> player = _playerData->Value();
  if (!player) co_return;
  co_await UntilMoved(VfxController::SpawnVfx(_xpVfxprefab, player->GetXPIconPosition(), ""));
}

engine::Routine RewardsFlow::ShowGoldRewardVfx() {
  if (!_lockerListener) co_return;
  // Shared with the callback, so the number stays valid however long the listener holds on to it.
  // The callback overwrites instead of adding, and if it never runs the total stays 0 and the
  // stage is skipped.
  auto total = std::make_shared<int32_t>(0);
  // Bound to a name first: g++ 12 destroys a capturing lambda written inside
  // a co_await expression twice.
  engine::Routine removing =
      _lockerListener->removeGoldFromLockerReward([total](int32_t gold) { *total = gold; });
  co_await removing;
  if (*total <= 0) co_return;
  Stage("gold");
  engine::Ref<PlayerData> player = _playerData->Value();
  if (!player) co_return;
  co_await UntilMoved(
      VfxController::SpawnVfx(_goldVfxprefab, player->GetGoldIconPosition(), std::to_string(*total)));
}

engine::Routine RewardsFlow::ShowLockerItems(GameConstants::RewardSource rewardSource) {
  if (!_lockerListener) co_return;
  // The suffix marks a won match; other sources are recorded under the plain name. The stage is
  // noted even if the lockers turn out to be empty.
  Stage(rewardSource == Source::MatchWin ? "matchLockers:matchReward" : "matchLockers");
  engine::Ref<LockerListener> listener = _lockerListener;
  listener->ShowRewards(rewardSource);
  while (listener && !listener->FinishedRewards()) co_await engine::NextFrame{};
  co_await engine::Seconds{_vfxDelay};
}

// Presents the given items, here the prefetched event rewards. They are taken by value so that the
// coroutine owns them while it is suspended.
engine::Routine RewardsFlow::ShowLockerItems(GameConstants::RewardSource rewardSource,
                                             std::vector<LockerItem> lockerItems) {
  if (!_lockerListener) co_return;
  Stage("eventLockers");
  engine::Ref<LockerListener> listener = _lockerListener;
  listener->ShowRewards(rewardSource, std::move(lockerItems));
  while (listener && !listener->FinishedRewards()) co_await engine::NextFrame{};
  co_await engine::Seconds{_vfxDelay};
}

engine::Routine RewardsFlow::UpdateQuestProgress() {
  const std::optional<PostMatchProgress> record = PostMatch();
  if (!record || record->QuestProgress.empty() || !HasResult(_playerQuestData) || !questDialog) co_return;
  const Mirelle::Quest::PlayerQuestResponse quests = _playerQuestData->Result();
  std::vector<std::vector<SkuDescriptor>> skus;
  // Keeps skus parallel to QuestProgress: a tracker without a matching quest still adds an empty
  // list. If the second of three trackers is unknown, skus[1] is empty and skus[2] still belongs
  // to the third.
  for (const TrackProgress::ProgressTracker& tracker : record->QuestProgress) {
    auto quest = std::find_if(quests.PlayerQuests.begin(), quests.PlayerQuests.end(), [&](const auto& q) {
      // Name alone does not decide; a quest of the same name but another type must not lend its
      // rewards.
      return q.Name == tracker.Name && q.QuestType == tracker.QuestType;
    });
    std::vector<SkuDescriptor> questSkus;
    if (quest != quests.PlayerQuests.end()) questSkus = quest->Skus;
    skus.push_back(std::move(questSkus));
  }
  Stage("questProgress");
  engine::Ref<PostMatchQuestProgress> dialog = questDialog->ShowPostMatch(record->QuestProgress, skus);
  while (dialog && !dialog->Finished()) co_await engine::NextFrame{};
}

// An event id in the intent wins over the active event and needs no rewards. Otherwise there must
// be event rewards and an active id. With intent "a" and active "b" the result is true with "a";
// with no intent and no rewards it is false, though eventId still holds "b".
bool RewardsFlow::ShouldShowEventWrapUp(const std::optional<std::string>& activeEventId,
                                        std::optional<std::string>& eventId) const {
  eventId = activeEventId;
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance()) {
    auto [found, data] = app->Intent.TryGetExtra<ExtraEventData>(kExtraEventData);
    if (found && !data.EventId.empty()) {
      eventId = data.EventId;
      return true;
    }
  }
  if (!HasResult(_eventRewards) || !_eventRewards->Result()) return false;
  return !_eventRewards->Result()->empty() && eventId && !eventId->empty();
}

engine::Routine RewardsFlow::HandleEventWrapUp(std::string eventId) {
  Stage("eventWrapUp");
  engine::Ref<::RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  // Precedes both lookups, so that they are made after the events were invalidated.
  events->InvalidateEvents();
  auto byId = events->FindEvent(eventId);
  auto lastCompleted = events->GetLastCompletedEvent();
  co_await engine::EnumPtr(lastCompleted);
  co_await engine::EnumPtr(byId);
  co_await engine::Seconds{_vfxDelay};
  // No conditionals here: g++ 12 evaluates both arms of one in a coroutine.
  ::RunBasedEvents::EventInfoPtr completed;
  // A faulted request leaves the pointer null, which from here on counts the same as an event that
  // was not found.
  if (!lastCompleted->IsFaulted()) completed = lastCompleted->Result();
  ::RunBasedEvents::EventInfoPtr found;
  if (!byId->IsFaulted()) found = byId->Result();
  // The last completed event may be a different one. For a match in "b", a completed "a" does not
  // count and the recap uses what FindEvent returned.
  const bool completedHere = completed && completed->EventID == eventId;
  // An event that is gone (ended and no longer listed) has nothing to recap:
  // the player is not left before an empty dialog.
  engine::Ref<PostMatchEventRecap> recap;
  if (_eventRecapDialog && (completedHere || found)) recap = ShowOnAppStack(*_eventRecapDialog, true);
  if (!completedHere && !found)
    Tolvar::Log::Warn("Rewards", "The event " + eventId + " of the match is no longer listed");
  if (completedHere) {
    if (recap) recap->Init(completed);
    // Marked even when the scene has no recap dialog, since it depends on the completed event
    // alone.
    auto seen = events->MarkEndCelebrationSeen(completed->PlayerEnrollmentId);
    co_await engine::EnumPtr(seen);
    co_await engine::Seconds{2 * _vfxDelay};
  } else if (found) {
    if (recap) recap->Init(found);
    co_await engine::Seconds{2 * _vfxDelay};
  }
  while (recap && recap->IsOpen()) co_await engine::NextFrame{};
  // Reached with or without a recap; the Ref is tested again because many frames may have passed
  // since it was fetched.
  if (events) co_await events->OnPostEventMatchRecap();
}

engine::Routine RewardsFlow::LeaguePromotionRoutine() {
  // Only the presence of a promotion award matters here; the league's name comes from the player's
  // progress.
  if (!HasResult(_leaguePromotions) || !_leaguePromotions->Result() || _leaguePromotions->Result()->empty())
    co_return;
  if (!HasResult(_playerProgress) || !_leaguePromotionDialog) co_return;
  const std::string league = _playerProgress->Result().CurrentLeagueName;
  Stage("leaguePromotion");
  engine::Ref<PostMatchLeaguePromotion> dialog = _leaguePromotionDialog->ShowPromotion(league);
  // Logged once the dialog has been requested and before the wait, so the event does not depend on
  // the player closing it.
  if (engine::Ref<MirelleAnalytics> analytics = DynamicRef<>::FindByType<MirelleAnalytics>())
    analytics->LogLeaguePromotionEvent(engine::PlayerPrefs::GetString(kExternalPlayerId, ""), league);
  while (dialog && !dialog->Finished()) co_await engine::NextFrame{};
}

int32_t RewardsFlow::GetPlayerTrophyDifference() const {
  const std::optional<PostMatchProgress> record = PostMatch();
  if (!record || !record->LeagueProgress) return 0;
  // Widened to 64 bits because the gap between two 32-bit values may not fit in 32. From 40 to 55
  // gives 15; from INT32_MIN to INT32_MAX gives 4294967295, which the clamp cuts to INT32_MAX.
  const int64_t difference = static_cast<int64_t>(record->LeagueProgress->FinalLeaguePoints) -
                             record->LeagueProgress->StartLeaguePoints;
  return static_cast<int32_t>(std::clamp<int64_t>(difference, INT32_MIN, INT32_MAX));
}

engine::Routine RewardsFlow::ShowTrophyRewardVfx(float postMatchDelay) {
  const std::optional<PostMatchProgress> record = PostMatch();
  if (!HasResult(_playerProgress) || !record) co_return;
  ModelWaits waits("RewardsFlow");
  engine::EnumPtr bannerWait = waits.For(_leaguePointsBanner, "league points banner");
  co_await bannerWait;
  waits.WarnMissing();
  engine::Ref<PostMatchLeagueBanner> banner = _leaguePointsBanner->Value();
  if (!banner) co_return;
  const bool usePostMatch = record->LeagueProgress.has_value();
  // Without league progress in the record the banner shows the current points; the difference is
  // then 0 and no effect follows.
  int32_t startPoints = _playerProgress->Result().LeaguePoints;
  if (usePostMatch) startPoints = record->LeagueProgress->StartLeaguePoints;
  banner->SetTrophyCount(startPoints);
  co_await engine::Seconds{postMatchDelay};
  // The banner may have been destroyed during the delay.
  if (!banner) co_return;
  const int32_t difference = GetPlayerTrophyDifference();
  engine::Ref<VfxController> vfx;
  // A gain needs its plus sign added, while std::to_string already writes the minus: 15 becomes
  // "+15" and -15 stays "-15".
  if (difference > 0) {
    vfx = VfxController::SpawnVfx(_gainTrophyPointsVfxPrefab, banner->GetTrophyIconPosition(),
                                  "+" + std::to_string(difference));
  } else if (difference < 0) {
    vfx = VfxController::SpawnVfx(_lossTrophyPointsVfxPrefab, banner->GetLeaguePointsPosition(),
                                  std::to_string(difference));
  }
  if (!vfx) co_return;
  Stage("trophy");
  if (usePostMatch) {
    const int32_t finalPoints = record->LeagueProgress->FinalLeaguePoints;
    // The banner changes when the effect arrives, not when it starts. The lambda holds copies, so
    // it does not reach into this coroutine's frame.
    vfx->OnTargetReachedEvent.Add(this, [banner, finalPoints] {
      if (banner) banner->SetTrophyCount(finalPoints);
    });
  }
  co_await UntilFaded(vfx);
}

void RewardsFlow::TestRewardsVfxs() { StartCoroutine(PreviewVfxs()); }

// Needs no match record and notes no stages. The effects play one after another, and those whose
// target is not registered are left out.
engine::Routine RewardsFlow::PreviewVfxs() {
  engine::Ref<PlayerData> player = _playerData->Value();
  if (player) {
    co_await UntilMoved(VfxController::SpawnVfx(_xpVfxprefab, player->GetXPIconPosition(), ""));
    co_await UntilMoved(VfxController::SpawnVfx(_goldVfxprefab, player->GetGoldIconPosition(), "+100"));
  }
  if (engine::Ref<PostMatchLeagueBanner> banner = _leaguePointsBanner->Value()) {
    co_await UntilFaded(
        VfxController::SpawnVfx(_gainTrophyPointsVfxPrefab, banner->GetTrophyIconPosition(), "+50"));
    co_await UntilMoved(
        VfxController::SpawnVfx(_lossTrophyPointsVfxPrefab, banner->GetLeaguePointsPosition(), "-70"));
  }
}

}  // namespace Corvane

ENGINE_TYPE_INSTANTIATE(Corvane::RewardsFlow);
