/*
 * Turns league replies into the values a screen shows, through coroutines that fill a request by
 * calling its setter. The routines that call the service first wait until the application has
 * started its children, then run the call and unpack the reply; a throw on the way becomes the
 * fault of the request. The lookups build on one another: a display name awaits a name, a trophy
 * awaits the trophy list, and both names and list await the league table. A lookup that returns
 * without calling its setter completes its request with an empty value instead of a fault.
 */
#include "progression/leagues/LeagueViewModel.h"

#include <algorithm>

#include "app/AssetLoader.h"
#include "app/Localization.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/Utils.h"
#include "engine/TypeRegistration.h"
#include "progression/leagues/LeagueService.h"

ENGINE_TYPE(Corvane::LeagueViewModel, Corvane::MetaViewModel);
ENGINE_TYPE(Corvane::LeagueInfo, engine::DataAsset);
ENGINE_TYPE(Corvane::LeagueIconInfo, engine::DataAsset);

namespace Corvane {

using Tolvar::WebManager::WebCallExtension;

MetaViewModel::RequestPtr<std::vector<League>> LeagueViewModel::GetLeagues() {
  return CachedRequest(_leagues,
                       [this](Request<std::vector<League>>::Setter r) { return FetchLeagues(std::move(r)); });
}

engine::Routine LeagueViewModel::FetchLeagues(Request<std::vector<League>>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _leagueService->GetLeagues();
  co_await call->Call();
  std::vector<League> leagues = ResponseOrThrowApiResponse(call);
  // Name depends on this ascending order: it walks the whole table and keeps the last league
  // reached.
  std::sort(leagues.begin(), leagues.end(),
            [](const League& a, const League& b) { return a.LeaguePointCeiling < b.LeaguePointCeiling; });
  result(std::move(leagues));
}

MetaViewModel::RequestPtr<PlayerChestProgressResponse> LeagueViewModel::GetPlayerProgress() {
  return CachedRequest(_playerChestProgress, [this](Request<PlayerChestProgressResponse>::Setter r) {
    return FetchProgress(std::move(r));
  });
}

engine::Routine LeagueViewModel::FetchProgress(Request<PlayerChestProgressResponse>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _leagueService->GetPlayerProgress();
  co_await call->Call();
  PlayerChestProgressResponse progress = ResponseOrThrowApiResponse(call);
  const int32_t current = progress.CurrentChestNumber;
  // The number indexes the list, so a track of 3 chests accepts 0 to 2 and faults on 3, and an
  // empty track faults on any number. This has to run before the two lookups below.
  if (current < 0 || !std::in_range<std::size_t>(current) ||
      static_cast<std::size_t>(current) >= progress.ChestProgressList.size()) {
    throw RequestFault::NoData("The current chest " + std::to_string(current) + " is not on the track of " +
                               std::to_string(progress.ChestProgressList.size()) + " chests");
  }
  // Goals are running totals along the track. With goals 10, 25 and 45, chest 1 takes 25 - 10 = 15
  // points of its own, while chest 0 counts from 0.
  const int32_t previousGoal =
      current == 0 ? 0 : progress.ChestProgressList[static_cast<std::size_t>(current) - 1].ChestGoalPoints;
  progress.PointsRequiredCurrentChest =
      progress.ChestProgressList[static_cast<std::size_t>(current)].ChestGoalPoints - previousGoal;
  // The player's points are a running total as well. On chest 1 of that track, 20 points give
  // min(15, 10) = 10, and 40 points give min(15, 30) = 15.
  progress.PointsTowardCurrentChest =
      std::min(progress.PointsRequiredCurrentChest, progress.CurrentChestPoints - previousGoal);
  // Must come before the move below, which gives progress away. If the reset time has already
  // passed, the caches are dropped right here, and waiters still get this response through the
  // request they hold.
  StartCoroutine(ResetTimer(progress.ChestResetTimer));
  result(std::move(progress));
}

// Polls once a frame. A time already reached skips the loop, so the drop happens without waiting
// for a frame.
engine::Routine LeagueViewModel::ResetTimer(int64_t resetTime) {
  while (Utils::RealTimeLeft(static_cast<double>(resetTime)) > 0.0) co_await engine::NextFrame{};
  InvalidateChests();
}

MetaViewModel::RequestPtr<std::vector<LockerItem>> LeagueViewModel::GetChestLockerIds(
    std::vector<std::string> chestIds) {
  // A faulted claim is dropped first, so asking again with the same ids sends a new claim instead
  // of returning the old fault.
  if (Faulted<std::vector<LockerItem>>(_lockerItems)) _lockerItems.reset();
  if (_lockerItems && _lockerItemsIds == chestIds) return _lockerItems;
  // Copied before the lambda below moves chestIds away; the copy is what the next call is compared
  // with.
  _lockerItemsIds = chestIds;
  _lockerItems = StartRequest<std::vector<LockerItem>>(
      [this, ids = std::move(chestIds)](Request<std::vector<LockerItem>>::Setter r) {
        return Claim(ids, std::move(r));
      });
  return _lockerItems;
}

// Takes the ids by value so that the coroutine owns them across its waits.
engine::Routine LeagueViewModel::Claim(std::vector<std::string> ids,
                                       Request<std::vector<LockerItem>>::Setter result) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto call = _leagueService->GetChestLockerIds(ids);
  co_await call->Call();
  result(ResponseOrThrowApiResponse(call));
}

MetaViewModel::RequestPtr<std::optional<std::string>> LeagueViewModel::GetLeagueName(int32_t points) {
  return StartRequest<std::optional<std::string>>(
      [this, points](Request<std::optional<std::string>>::Setter r) { return Name(points, std::move(r)); });
}

engine::Routine LeagueViewModel::Name(int32_t points, Request<std::optional<std::string>>::Setter result) {
  Tolvar::Log::Assert(points >= 0, "Trophy points should never be negative");
  auto leagues = GetLeagues();
  co_await engine::EnumPtr(leagues);
  // Ending without a result tells "table unreadable" (none) apart from "no league reached", which
  // is an empty string.
  if (leagues->IsFaulted()) co_return;
  std::string name;
  // With thresholds 0, 100 and 300, 150 points match the first league, then the second, and stay
  // there because 300 is not reached.
  for (const League& league : leagues->Result()) {
    if (points >= league.LeaguePointCeiling) name = league.LeagueName;
  }
  result(name);
}

MetaViewModel::RequestPtr<std::optional<std::string>> LeagueViewModel::GetLeagueDisplayName(int32_t points) {
  return StartRequest<std::optional<std::string>>(
      [this, points](Request<std::optional<std::string>>::Setter r) {
        return DisplayName(points, std::move(r));
      });
}

engine::Routine LeagueViewModel::DisplayName(int32_t points,
                                             Request<std::optional<std::string>>::Setter result) {
  auto name = GetLeagueName(points);
  co_await engine::EnumPtr(name);
  if (name->IsFaulted()) co_return;
  const std::optional<std::string> key = name->Result();
  if (key) result(Localization::GetLocalizedString(*key + LocLeagueDisplayNameExtension));
}

std::string LeagueViewModel::GetParameterlessLeagueName(const std::string& serverLeagueKey) {
  // Every occurrence in the key as given (removing one never joins a new one).
  const std::string_view prefix = LocLeagueNamePrefix;
  std::string key;
  std::size_t from = 0;
  for (std::size_t at = serverLeagueKey.find(prefix); at != std::string::npos;
       at = serverLeagueKey.find(prefix, from)) {
    // For "leagleague-ue-x" the match is at 4: "leag" is kept, the search resumes at 11, and
    // "ue-x" is added after the loop, giving "league-x". Searching the original key is what leaves
    // that new "league-" in place.
    key.append(serverLeagueKey, from, at - from);
    from = at + prefix.size();
  }
  key.append(serverLeagueKey, from);
  return Localization::GetLocalizedString(key);
}

MetaViewModel::RequestPtr<std::optional<LeagueViewModel::TrophyIconList>> LeagueViewModel::TrophyIcons() {
  // Tests only whether a request exists, not whether it faulted, so a failed build is kept too.
  if (!_trophyIcons) {
    _trophyIcons = StartRequest<std::optional<TrophyIconList>>(
        [this](Request<std::optional<TrophyIconList>>::Setter r) { return BuildTrophyIcons(std::move(r)); });
  }
  return _trophyIcons;
}

engine::Routine LeagueViewModel::BuildTrophyIcons(Request<std::optional<TrophyIconList>>::Setter result) {
  auto leagues = GetLeagues();
  co_await engine::EnumPtr(leagues);
  if (leagues->IsFaulted()) co_return;
  TrophyIconList icons;
  for (const League& league : leagues->Result()) {
    engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
    if (!loader) throw RequestFault::Other("There is no asset loader for the league art");
    const std::string name = league.LeagueName + "-icon";
    auto load = loader->LoadAsync<LeagueIconInfo>(AssetLoader::MirelleAssetBundle::LeagueInfos, name);
    co_await load;
    engine::Ref<LeagueIconInfo> icon = load->Result();
    // A missing trophy is logged but keeps its place as a null entry, so Trophy ends there without
    // a sprite and does not fall back to a lower league.
    if (!icon) Tolvar::Log::Error("Leagues", "The league art holds no trophy " + name);
    icons.emplace_back(league.LeaguePointCeiling, icon);
    // Highest first, the reverse of the table, so that Trophy can stop at the first threshold the
    // points reach.
    std::stable_sort(icons.begin(), icons.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
  }
  result(std::move(icons));
}

MetaViewModel::RequestPtr<engine::Ref<engine::Sprite>> LeagueViewModel::GetLeagueTrophy(int32_t points) {
  return StartRequest<engine::Ref<engine::Sprite>>(
      [this, points](Request<engine::Ref<engine::Sprite>>::Setter r) {
        return Trophy(points, std::move(r));
      });
}

engine::Routine LeagueViewModel::Trophy(int32_t points, Request<engine::Ref<engine::Sprite>>::Setter result) {
  auto icons = TrophyIcons();
  co_await engine::EnumPtr(icons);
  // A copy: the request hands out its result by value.
  const std::optional<TrophyIconList> list = icons->IsFaulted() ? std::nullopt : icons->Result();
  Tolvar::Log::Assert(list.has_value(), "Request to fetch trophy icons has failed.");
  Tolvar::Log::Assert(points >= 0, "Trophy points should never be negative");
  // A faulted build and a table that could not be read both arrive here as an empty list value,
  // and both fault the trophy request.
  if (!list) throw RequestFault::NoData("Request to fetch trophy icons has failed.");
  // With 300, 100 and 0, 150 points skip 300 and stop at 100. Points below them all leave the loop
  // without a result, which is no trophy and no fault.
  for (const auto& [threshold, icon] : *list) {
    if (points < threshold) continue;
    if (icon) result(icon->TrophyIcon);
    co_return;
  }
}

void LeagueViewModel::InvalidateLeagues() {
  _leagues.reset();
  InvalidateChests();
}

// The caches are emptied before the event is raised, so a listener that asks again from its
// handler starts a new fetch. InvalidateLeagues relies on this call to raise the event for it.
void LeagueViewModel::InvalidateChests() {
  _playerChestProgress.reset();
  _lockerItems.reset();
  _lockerItemsIds.clear();
  LeagueViewUpdated();
}

void LeagueViewModel::Start() { StartCoroutine(StartRoutine()); }

engine::Routine LeagueViewModel::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  if (engine::Ref<Tolvar::App> app = DynamicRef<>::FindByType<Tolvar::App>()) {
    app->OnAppRestart.Add(this, &LeagueViewModel::OnAppRestart);
    // Lets OnDestroy skip the removal when the model goes away before the start-up wait ends or
    // when no application was found.
    _subscribed = true;
  }
}

void LeagueViewModel::OnDestroy() {
  if (!_subscribed) return;
  if (engine::Ref<Tolvar::App> app = DynamicRef<>::FindByType<Tolvar::App>())
    app->OnAppRestart.Remove(this, &LeagueViewModel::OnAppRestart);
}

}  // namespace Corvane
