/*
 * Shows the player's trophy, points, league name and rank, all read from the shared
 * LeagueViewModel through coroutines. The banner is the driver: Start() subscribes it to
 * LeagueViewUpdated, and each update runs ProgressRoutine(), which fetches the progress once, sets
 * name and bar, and passes the points on to the icon. LeagueIcon can also fetch the points by
 * itself through the UpdateIcon() overload without arguments. MythicRankContainer works alone and
 * does not follow updates. In each routine a missing view model ends the work early, and a request
 * is checked for a fault before its result is read.
 */
#include "progression/leagues/LeaguePointsBanner.h"

#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/TypeRegistration.h"
#include "progression/leagues/LeagueViewModel.h"
#include "ui/MainMenuDirector.h"

ENGINE_TYPE(Corvane::LeagueIcon, engine::Behaviour);
ENGINE_TYPE(Corvane::LeaguePointsBanner, Corvane::PostMatchLeagueBanner);
ENGINE_TYPE(Corvane::MythicRankContainer, engine::Behaviour);

namespace Corvane {

// ---- LeagueIcon ----

LeagueIcon::LeagueIcon() : _leagueViewModel(DynamicRef<>::SearchByType<LeagueViewModel>()) {}

LeagueIcon::~LeagueIcon() = default;

void LeagueIcon::Awake() {
  if (_enableVfx) return;
  // Hidden only for now: UpdateForPoints() enables the image again once its replies are in, so no
  // placeholder sprite shows before that.
  if (_leagueIcon) _leagueIcon->SetEnabled(false);
  for (auto& [key, vfx] : _leagueNameToTrophyVfxMap)
    if (vfx) engine::Destroy(vfx);
  // Emptied together with the effects, so that no later lookup by key can reach a destroyed
  // object.
  _leagueNameToTrophyVfxMap.clear();
}

bool LeagueIcon::ActiveForUpdate() const {
  if (gameObject().activeInHierarchy()) return true;
  Tolvar::Log::Warn("LeaguePointsBanner",
                    "Attempting to show league icon but the controller isn't active in scene.");
  return false;
}

void LeagueIcon::UpdateIcon() {
  if (ActiveForUpdate()) StartCoroutine(UpdateFromProgress());
}

void LeagueIcon::UpdateIcon(int32_t leaguePoints) {
  if (ActiveForUpdate()) StartCoroutine(UpdateForPoints(leaguePoints));
}

engine::Routine LeagueIcon::UpdateFromProgress() {
  co_await _leagueViewModel->Wait();
  engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value();
  if (!leagues) co_return;
  auto progress = leagues->GetPlayerProgress();
  co_await engine::EnumPtr(progress);
  // Awaited as a nested routine, so this one ends only when the icon has been updated.
  if (!progress->IsFaulted()) co_await UpdateForPoints(progress->Result().LeaguePoints);
}

engine::Routine LeagueIcon::UpdateForPoints(int32_t points) {
  co_await _leagueViewModel->Wait();
  engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value();
  if (!leagues) co_return;
  // Both requests are made before either is awaited, so the second does not have to wait for the
  // first to finish.
  auto trophy = leagues->GetLeagueTrophy(points);
  auto name = leagues->GetLeagueName(points);
  co_await engine::EnumPtr(trophy);
  co_await engine::EnumPtr(name);
  if (_leagueIcon) {
    _leagueIcon->SetEnabled(true);
    // A faulted trophy request clears the sprite rather than leaving the trophy of an earlier
    // league on display.
    _leagueIcon->SetSprite(trophy->IsFaulted() ? nullptr : trophy->Result());
  }
  if (!_enableVfx) co_return;
  // The previous effect is switched off and forgotten before the new key is looked up. If the name
  // request faults, or the key has no effect in the map, no effect stays on and ActiveVfx() is
  // empty.
  if (_activeLeagueIconVfx) _activeLeagueIconVfx->SetActive(false);
  _activeLeagueIconVfx = {};
  const std::optional<std::string> key = name->IsFaulted() ? std::nullopt : name->Result();
  const auto vfx = key ? _leagueNameToTrophyVfxMap.find(*key) : _leagueNameToTrophyVfxMap.end();
  if (vfx == _leagueNameToTrophyVfxMap.end() || !vfx->second) co_return;
  vfx->second->SetActive(true);
  _activeLeagueIconVfx = vfx->second;
}

// ---- LeaguePointsBanner ----

LeaguePointsBanner::LeaguePointsBanner()
    : _leagueViewModel(DynamicRef<>::SearchByType<LeagueViewModel>()),
      _mainMenuDirector(DynamicRef<>::SearchByType<MainMenuDirector>()) {}

LeaguePointsBanner::~LeaguePointsBanner() = default;

std::string LeaguePointsBanner::GetLeaguePointsDisplay(int32_t points) {
  // 99999 still reads "99999", while 100000 and everything above read "99999+", which caps the
  // text at six characters for points that are not negative.
  return points < 100000 ? std::to_string(points) : "99999+";
}

std::optional<float> LeaguePointsBanner::ProgressFill(int32_t points,
                                                      const std::vector<League>& sortedLeagues) {
  // Each league spans from the previous ceiling, inclusive, to its own, exclusive, and the first
  // starts at 0. With ceilings 100 and 300, 150 points skip the first league and give (150 - 100)
  // / (300 - 100) = 0.25 in the second; 100 points give 0 there, and 300 give none. Negative
  // points match no league.
  int64_t lower = 0;
  for (const League& league : sortedLeagues) {
    const int64_t ceiling = league.LeaguePointCeiling;
    // Passing this test implies that ceiling is greater than lower, so the divisor is never zero,
    // even when two leagues share a ceiling.
    if (lower <= points && points < ceiling)
      return static_cast<float>(points - lower) / static_cast<float>(ceiling - lower);
    lower = ceiling;
  }
  return std::nullopt;
}

bool LeaguePointsBanner::BarShown(int32_t points, const std::optional<int32_t>& mythicRank) {
  return !mythicRank || points < *mythicRank;
}

void LeaguePointsBanner::SetTrophyCount(int32_t count) {
  if (_leaguePoints) _leaguePoints->SetText(GetLeaguePointsDisplay(count));
}

engine::Ref<engine::Transform> LeaguePointsBanner::GetLeaguePointsPosition() const {
  return _leaguePoints ? engine::Ref<engine::Transform>(&_leaguePoints->transform()) : nullptr;
}

engine::Ref<engine::Transform> LeaguePointsBanner::GetTrophyIconPosition() const {
  return _leagueIcon ? engine::Ref<engine::Transform>(&_leagueIcon->transform()) : nullptr;
}

void LeaguePointsBanner::Start() {
  // Both texts start empty so that nothing stands there until the first fetch delivers.
  if (_leaguePoints) _leaguePoints->SetText("");
  if (_leagueName) _leagueName->SetText("");
  StartCoroutine(StartRoutine());
}

engine::Routine LeaguePointsBanner::StartRoutine() {
  co_await _leagueViewModel->Wait();
  if (engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value()) {
    leagues->LeagueViewUpdated.Add(this, &LeaguePointsBanner::UpdateLeagueProgress);
    _subscribed = true;
  }
  // The first draw is explicit, as the subscription only brings later changes.
  UpdateLeagueProgress();
}

void LeaguePointsBanner::OnDestroy() {
  if (!_subscribed || !_leagueViewModel->HasValue()) return;
  if (engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value())
    leagues->LeagueViewUpdated.Remove(this, &LeaguePointsBanner::UpdateLeagueProgress);
}

void LeaguePointsBanner::UpdateLeagueProgress() {
  if (isActiveAndEnabled()) StartCoroutine(ProgressRoutine());
}

engine::Routine LeaguePointsBanner::ProgressRoutine() {
  co_await _leagueViewModel->Wait();
  co_await _mainMenuDirector->Wait();
  engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value();
  if (!leagues) co_return;
  auto progress = leagues->GetPlayerProgress();
  co_await engine::EnumPtr(progress);
  if (progress->IsFaulted()) co_return;
  // Points and rank are copied once, so name, bar, icon and count of this run all come from the
  // same progress record, whatever arrives during the waits below.
  const int32_t points = progress->Result().LeaguePoints;
  const std::optional<int32_t> rank = progress->Result().MythicRank;
  if (_leagueName) {
    auto name = leagues->GetLeagueDisplayName(points);
    co_await engine::EnumPtr(name);
    // The text element is tested again because it may have gone away during the wait. On a fault
    // or a missing name the old text stays.
    if (!name->IsFaulted() && name->Result() && _leagueName) _leagueName->SetText(*name->Result());
  }
  auto list = leagues->GetLeagues();
  co_await engine::EnumPtr(list);
  if (_leagueProgress && _progressBar) {
    const bool shown = BarShown(points, rank);
    _progressBar->SetActive(shown);
    // A faulted list, or points beyond the last ceiling, leave the fill as it was; the bar's
    // visibility has already been set.
    if (shown && !list->IsFaulted())
      if (const std::optional<float> fill = ProgressFill(points, list->Result()))
        _leagueProgress->SetFillAmount(*fill);
  }
  // The icon changes before the wait below, so it can show the new league while the count is still
  // held back.
  if (_leagueIcon) _leagueIcon->UpdateIcon(points);
  // Polls once per frame and reads the director anew each time, so a director that disappears ends
  // the wait instead of blocking the count forever.
  while (true) {
    engine::Ref<MainMenuDirector> director = _mainMenuDirector->Value();
    if (!director || !director->IsWaitingOnRewards()) break;
    co_await engine::NextFrame{};
  }
  SetTrophyCount(points);
}

// ---- MythicRankContainer ----

MythicRankContainer::MythicRankContainer()
    : _leagueViewModel(DynamicRef<>::SearchByType<LeagueViewModel>()) {}

MythicRankContainer::~MythicRankContainer() = default;

void MythicRankContainer::SetRankText(std::optional<int32_t> mythicRank) {
  if (_mythicRankTMP) _mythicRankTMP->SetText(mythicRank ? std::to_string(*mythicRank) : std::string());
}

void MythicRankContainer::OnEnable() {
  if (!_autoShowPlayerRank || _started) return;
  // Set before the routine starts, so enabling the object again does not repeat the request or
  // overwrite a text set through SetRankText() since.
  _started = true;
  StartCoroutine(ShowPlayerRank());
}

engine::Routine MythicRankContainer::ShowPlayerRank() {
  SetRankText(std::nullopt);
  co_await _leagueViewModel->Wait();
  engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value();
  if (!leagues) co_return;
  auto progress = leagues->GetPlayerProgress();
  co_await engine::EnumPtr(progress);
  // A player without a rank keeps the empty text set at the start of the routine.
  if (!progress->IsFaulted() && progress->Result().MythicRank) SetRankText(progress->Result().MythicRank);
}

}  // namespace Corvane
