/*
 * Draws the league screen and claims its chests. The static functions ChestHeader and Row turn the
 * player's progress into plain display values, which the fill coroutines put on the widgets.
 * OnEnable and the LeagueViewUpdated event lead to StartFill; Fill then requests the data, runs
 * ListFill and ends with the chests left to collect. A claim that granted something ends by
 * invalidating the view model's chests. _uiInvalidated records that a fill is due and is cleared
 * only when one has run to its end.
 */
#include "progression/leagues/LeagueDialog.h"

#include <algorithm>

#include <boost/json.hpp>

#include "app/AssetLoader.h"
#include "app/ResolutionMonitor.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "common/Utils.h"
#include "engine/Instantiate.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "progression/leagues/LeagueInfo.h"
#include "progression/leagues/LeagueViewModel.h"
#include "rewards/ChestDialog.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/RewardsDialog.h"
#include "tutorial/MetaNue.h"
#include "ui/SlideUI.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::LeagueDialog, CanvasDialog);
ENGINE_TYPE_INSTANTIATE(Corvane::LeagueDialog);

namespace Corvane {

namespace {

std::string Localized(std::string_view key) {
  return Harrowfen::Localization::LocalizationSource::GetText(key);
}

// A league's name is the text of its chests without their number: "Bronze {0}"
// gives "Bronze", not "Bronze " with the space meant for the number.
std::string LeagueTitle(std::string_view key) {
  std::string title = Format(Localized(key), "");
  const std::size_t end = title.find_last_not_of(' ');
  // find_last_not_of returns npos for a title that is empty or all spaces, and the title is then
  // erased whole.
  title.erase(end == std::string::npos ? 0 : end + 1);
  return title;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // std::tolower is undefined for negative values, which a plain char can hold for bytes outside
    // ASCII, hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Switches the component's whole object, not just the component, and passes over a null reference
// as the overload above does.
template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

template <class T>
using ArtLoad = std::shared_ptr<AssetLoader::Request<T>>;

template <class T>
engine::Ref<T> LoadedArt(const ArtLoad<T>& load) {
  // A load that was not started gives a null reference, so callers need only one check for absent
  // art.
  return load ? load->Result() : engine::Ref<T>();
}

// None (after a warning) without the league art bundle.
template <class T>
ArtLoad<T> StartLeagueArt(const std::string& name) {
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  // Without a loader there is nothing to try, so this returns before the warning, which is for a
  // load that throws.
  if (!loader) return nullptr;
  try {
    return loader->LoadAsync<T>(AssetLoader::MirelleAssetBundle::LeagueInfos, name);
  } catch (const std::exception& e) {
    Tolvar::Log::Warn("LeagueDialog", std::string("The league art cannot be read: ") + e.what());
    return nullptr;
  }
}

template <class T>
engine::Routine AwaitArt(ArtLoad<T> load) {
  // A null load counts as finished. The load is taken by value, so this coroutine owns a share of
  // it while it waits.
  if (load) co_await load;
}

}  // namespace

// Compares the members one by one, since an exact lookup would miss the key in another case, such
// as "rewardsLong". The first match holding a string wins; without one, or when the metadata is no
// object, the result is empty.
std::string LeagueDialog::RewardsLong(const SkuDescriptor& sku) {
  if (!sku.MetaData.is_object()) return {};
  for (const auto& member : sku.MetaData.as_object()) {
    if (SameIgnoringCase(member.key(), "RewardsLong") && member.value().is_string())
      return std::string(member.value().as_string());
  }
  return {};
}

// Computes the header from the progress and the given time, without touching a widget. Take goals
// of 10 and 25 with CurrentChestNumber 1. At 18 points the title is "1/2" and the label asks for
// 25 - 10 = 15. At 25 points the last chest is complete, so the title is "2/2" and the label is
// the done text.
std::optional<LeagueChestHeader> LeagueDialog::ChestHeader(const PlayerChestProgressResponse& progress,
                                                           int64_t nowSeconds) {
  const auto& list = progress.ChestProgressList;
  // The index comes from the backend, so it is checked before the list is touched. An empty list
  // fails here as well, and FillChestHeader then leaves the header as it was.
  if (progress.CurrentChestNumber < 0 || !std::in_range<std::size_t>(progress.CurrentChestNumber) ||
      static_cast<std::size_t>(progress.CurrentChestNumber) >= list.size()) {
    Tolvar::Log::Assert(false,
                        "Current chest number has to be an index of chest list, check data from backend");
    return std::nullopt;
  }
  const auto number = static_cast<std::size_t>(progress.CurrentChestNumber);
  LeagueChestHeader header;
  // The first collectible chest in list order is the one the claim button takes. It need not be
  // the current chest.
  const auto collectible = std::ranges::find(list, CollectionState::Collectible, &ChestProgress::ChestState);
  if (collectible != list.end()) header.ActiveChest = *collectible;
  const ChestProgress& current = list[number];
  // Goals are cumulative, so a chest's own cost is the distance from the goal before it; the first
  // chest counts from 0.
  const int32_t previousGoal = number == 0 ? 0 : list[number - 1].ChestGoalPoints;
  header.Available = current.ChestState != CollectionState::Collected;
  // With nothing to claim and a collected current chest of "league-gold", this gives
  // "league-gold-open".
  header.ArtName = (header.ActiveChest ? header.ActiveChest->LeagueName : current.LeagueName) +
                   (current.ChestState == CollectionState::Collected ? "-open" : "");
  const bool completedAll =
      list.size() == number + 1 && progress.CurrentChestPoints >= current.ChestGoalPoints;
  const std::size_t done = number + (completedAll ? 1 : 0);
  header.Title = Format("{0}/{1}", done, list.size());
  // The goal is widened to 64 bits first, so that extreme goals from the wire cannot overflow the
  // subtraction.
  header.Label = done < list.size() ? Format(Localized(LocWinChest),
                                             static_cast<int64_t>(current.ChestGoalPoints) - previousGoal)
                                    : Localized(LocWinChestDone);
  header.Points = Format("{0}/{1}", progress.PointsTowardCurrentChest, progress.PointsRequiredCurrentChest);
  header.Fill = std::clamp(current.Progress.value_or(0.0f), 0.0f, 1.0f);
  // std::clamp lets NaN through, because comparisons with it are false. NaN is also the one value
  // that is unequal to itself, which this test relies on.
  if (!(header.Fill == header.Fill)) header.Fill = 0.0f;  // NaN from the wire
  header.Rewards = RewardsLong(current.ChestMetaData);
  // The division turns milliseconds into seconds and drops the fraction: a reset at 5900 ms counts
  // as second 5, so at second 5 no timer is wanted any more.
  header.ResetTimer = nowSeconds < progress.ChestResetTimer / 1000;
  return header;
}

// Picks one chest of the league to stand for the row: the first collectible one, or else the first
// in the track. A league with no chest in the track takes its rewards text from AllLeagueChests
// and shows no status.
LeagueRow LeagueDialog::Row(const League& league, std::size_t index,
                            const PlayerChestProgressResponse& progress) {
  LeagueRow row;
  row.Current = progress.CurrentLeagueName == league.LeagueName;
  row.Title = LeagueTitle(league.LeagueName);
  // The ceiling is the point count from which the league applies, so 100 is shown as "100+".
  row.Points = std::to_string(league.LeaguePointCeiling) + "+";
  // The league's text doubles as the chest's name: "Bronze {0}" at index 0 gives "Bronze 1", while
  // the title above drops the number.
  row.Chest.Name = Format(Localized(league.LeagueName), index + 1);
  const ChestProgress* sample = nullptr;
  for (const ChestProgress& chest : progress.ChestProgressList) {
    if (chest.LeagueName != league.LeagueName) continue;
    if (chest.ChestState == CollectionState::Collectible) {
      sample = &chest;
      break;
    }
    if (!sample) sample = &chest;
  }
  if (sample) {
    row.Chest.Rewards = RewardsLong(sample->ChestMetaData);
    switch (sample->ChestState) {
      case CollectionState::Collected:
        row.Chest.Status = Localized(LocCollected);
        break;
      case CollectionState::Collectible:
        row.Chest.Status = Localized(LocCollect);
        break;
      // Locked, in progress and any number outside the enum end up here; they get a status only in
      // the player's current league.
      default:
        row.Chest.Status = row.Current ? Localized(LocCurrent) : std::string();
        break;
    }
  } else {
    const auto all = std::ranges::find(progress.AllLeagueChests, league.LeagueName, &LeagueChest::LeagueName);
    if (all != progress.AllLeagueChests.end()) row.Chest.Rewards = RewardsLong(all->ChestMetaData);
  }
  return row;
}

LeagueDialog::LeagueDialog()
    : _leagueViewModel(DynamicRef<>::SearchByType<LeagueViewModel>()),
      _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

LeagueDialog::~LeagueDialog() = default;

engine::Ref<LeagueDialog> LeagueDialog::Show(Display startingDisplay) const {
  engine::Ref<LeagueDialog> dialog = ShowOnAppStack(*this, true);
  // The display is set on the instance that was shown, not on this const object, and showing may
  // yield none.
  if (dialog) dialog->_startingDisplay = startingDisplay;
  return dialog;
}

void LeagueDialog::Awake() {
  CanvasDialog::Awake();
  if (const engine::Ref<engine::Button> claim =
          _claimChestButton ? _claimChestButton->GetComponent<engine::Button>() : nullptr)
    claim->onClick.AddListener(this, &LeagueDialog::ClaimChest);
}

void LeagueDialog::OnEnable() {
  CanvasDialog::OnEnable();
  // The flag is static, so it holds across instances of the dialog. It is set before the coroutine
  // starts, so a quick disable and enable does not start a second one.
  if (!LeagueViewModel::ClaimedLeftoverChestRewards) {
    LeagueViewModel::ClaimedLeftoverChestRewards = true;
    StartCoroutine(LeftoverRewards());
  }
  // Hides the outdated chest elements until ListFill turns them on again. Without a pending update
  // the earlier contents stay as they are.
  if (_uiInvalidated) {
    SetActive(_claimChestButton, false);
    SetChestElementsActive(false);
    StartFill();
  }
}

void LeagueDialog::Start() { StartCoroutine(StartRoutine()); }

engine::Routine LeagueDialog::StartRoutine() {
  // In portrait the first visit after the earlier islands starts the
  // tutorial's league island.
  engine::Ref<MetaNue> nue = MetaNue::Current();
  engine::Ref<ResolutionMonitor> monitor = DynamicRef<>::FindByType<ResolutionMonitor>();
  // Without a monitor the orientation is unknown and counts as not portrait, so the island does
  // not start.
  const bool portrait = monitor && monitor->CurrentOrientation() == ResolutionMonitor::Orientation::Portrait;
  if (portrait && nue && nue->CanStartIsland() && !nue->HasCompletedLeagueIsland())
    co_await nue->GuardedIslandStart(LeagueIslandStartedTag);
  if (_revealer) _revealer->Hide(true, false);
  co_await _leagueViewModel->Wait();
  if (engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value()) {
    leagues->LeagueViewUpdated.Add(this, &LeagueDialog::UpdateLeagueChestData);
    _subscribed = true;
  }
}

void LeagueDialog::OnDestroy() {
  // The dialog can be destroyed before StartRoutine got as far as subscribing, and then there is
  // nothing to remove.
  if (_subscribed && _leagueViewModel->HasValue())
    if (engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value())
      leagues->LeagueViewUpdated.Remove(this, &LeagueDialog::UpdateLeagueChestData);
  CanvasDialog::OnDestroy();
}

engine::Routine LeagueDialog::LeftoverRewards() {
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  if (!inventory || !_rewardsDialog) co_return;
  auto lockers = inventory->GetLockerItems(GameConstants::LockerType::OpenedLeagueChest);
  co_await engine::EnumPtr(lockers);
  // A fault, a null result and an empty list all end quietly, so the rewards dialog opens only
  // when it has something to list.
  if (lockers->IsFaulted() || !lockers->Result() || lockers->Result()->empty()) co_return;
  engine::Ref<RewardsDialog> shown =
      _rewardsDialog->Show(*lockers->Result(), GameConstants::RewardSource::LeagueChest, nullptr);
  while (shown && shown->IsOpen()) co_await engine::NextFrame{};
}

// Keeps at most one fill going: a newer call stops the running one and begins with fresh requests.
void LeagueDialog::StartFill() {
  if (_fill.running()) StopCoroutine(_fill);
  _fill = StartCoroutine(Fill());
}

engine::Routine LeagueDialog::Fill() {
  co_await _leagueViewModel->Wait();
  engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value();
  if (!leagues) co_return;
  // Both requests are started before either is awaited, so neither start waits for the other's
  // answer.
  auto list = leagues->GetLeagues();
  auto progress = leagues->GetPlayerProgress();
  co_await engine::EnumPtr(list);
  co_await engine::EnumPtr(progress);
  // A faulted request keeps the leagues of an earlier fill, so the rows can still be drawn from
  // them.
  if (!list->IsFaulted()) _leagues = list->Result();
  if (!progress->IsFaulted()) {
    _playerChestProgressResponse = progress->Result();
    // A list that arrived empty still lets the headers fill. Only a faulted request with no
    // earlier leagues skips the drawing.
    if (!_leagues.empty() || !list->IsFaulted()) {
      // ListFill is a coroutine of its own, so one begun by a stopped Fill may still be running
      // and would write to the same widgets.
      if (_leaguesUiPopulate.running()) StopCoroutine(_leaguesUiPopulate);
      _leaguesUiPopulate = StartCoroutine(ListFill());
      while (_leaguesUiPopulate.running()) co_await engine::NextFrame{};
    }
  }
  co_await ClaimExpiredChests();
  if (_revealer) _revealer->Show(false, false);
  // Cleared last, so a fill that was cut short leaves the flag set and the next OnEnable starts
  // over.
  _uiInvalidated = false;
}

engine::Routine LeagueDialog::ListFill() {
  if (!_playerChestProgressResponse) co_return;
  co_await engine::NextFrame{};
  std::vector<engine::RoutineHandle> parts;
  engine::RoutineHandle chest = StartCoroutine(FillChestHeader());
  engine::RoutineHandle league = StartCoroutine(FillLeagueHeader());
  // The rows start with the last league. With three leagues the body sees 2, 1 and 0, and the loop
  // ends without using a wrapped unsigned index.
  for (std::size_t i = _leagues.size(); i-- > 0;) parts.push_back(StartCoroutine(FillRow(_leagues[i], i)));
  for (const engine::RoutineHandle& part : parts)
    while (part.running()) co_await engine::NextFrame{};
  while (chest.running() || league.running()) co_await engine::NextFrame{};
  // Runs after the rows and both headers are done, so the elements do not reappear half filled.
  SetChestElementsActive(true);
  if (!_fadedInFirstTime) {
    // Set before the fade is awaited, so a fill stopped in the middle of it does not fade in
    // again.
    _fadedInFirstTime = true;
    co_await FadeIn();
  }
}

// Takes the league by value, because a later fill can replace _leagues while this coroutine waits
// for its art.
engine::Routine LeagueDialog::FillRow(League league, std::size_t index) {
  auto info = StartLeagueArt<LeagueInfo>(league.LeagueName);
  auto icon = StartLeagueArt<LeagueIconInfo>(league.LeagueName + "-icon");
  co_await AwaitArt(info);
  co_await AwaitArt(icon);
  if (!_playerChestProgressResponse) co_return;
  const LeagueRow row = Row(league, index, *_playerChestProgressResponse);
  // Looking up a new key makes an empty slot, which the instantiation below fills through the
  // reference. Later fills find the entry and update it, so a refill adds no second row. Nothing
  // is awaited after this point, so the reference stays valid.
  engine::Ref<LeagueEntry>& entry = _leagueEntryObjects[league.LeagueName];
  if (!entry && _leagueEntry)
    entry = engine::Instantiate(*_leagueEntry, _leagueContent ? &_leagueContent->transform() : nullptr);
  if (!entry) co_return;
  const engine::Ref<LeagueInfo> art = LoadedArt(info);
  const engine::Ref<LeagueIconInfo> trophy = LoadedArt(icon);
  // Missing art gives null sprites and a default colour; the row still gets its texts.
  entry->PopulateLeagueEntry(row.Title, league.LeaguePointCeiling, art ? art->Highlight : nullptr,
                             art ? art->Background : nullptr, trophy ? trophy->TrophyIcon : nullptr,
                             art ? art->RewardInsetColor : engine::Color{});
  entry->SetHighlightActive(row.Current);
  engine::Ref<ChestEntry> chest = entry->GetComponentInChildren<ChestEntry>();
  if (!chest) co_return;
  chest->PopulateChestUI(row.Chest.Name, art ? art->ChestIcon : nullptr, row.Chest.Rewards, row.Chest.Status);
}

engine::Routine LeagueDialog::FillChestHeader() {
  if (!_playerChestProgressResponse) co_return;
  // Use this reference only before the co_await below, since another fill can replace the response
  // during that wait.
  const PlayerChestProgressResponse& progress = *_playerChestProgressResponse;
  const auto now = static_cast<int64_t>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
  const std::optional<LeagueChestHeader> header = ChestHeader(progress, now);
  if (!header) co_return;
  // The chest is kept for ClaimChest, and the button is shown only when there is one.
  _activeChest = header->ActiveChest;
  SetActive(_claimChestButton, _activeChest.has_value());
  if (_leagueChestTitle) _leagueChestTitle->SetText(header->Title);
  if (_winXGamesLabel) _winXGamesLabel->SetText(header->Label);
  if (_leagueChestPoints) {
    _leagueChestPoints->SetText(header->Points);
    _leagueChestPoints->gameObject().SetActive(header->Available);
  }
  if (_leagueChestProgress) {
    _leagueChestProgress->SetFillAmount(header->Fill);
    _leagueChestProgress->gameObject().SetActive(header->Available);
  }
  if (_leagueChestRewards) _leagueChestRewards->SetText(header->Rewards);
  if (header->ResetTimer) {
    // A refill replaces the running countdown, so that two of them do not write to the same text.
    if (_timerCoroutine.running()) StopCoroutine(_timerCoroutine);
    _timerCoroutine = StartCoroutine(ResetTimer(progress.ChestResetTimer));
  }
  auto art = StartLeagueArt<LeagueInfo>(header->ArtName);
  co_await AwaitArt(art);
  // Without art the icon and background already on screen stay.
  if (const engine::Ref<LeagueInfo> info = LoadedArt(art)) {
    if (_currentChestIcon) _currentChestIcon->SetSprite(info->ChestIcon);
    if (_largeBackground) _largeBackground->SetSprite(info->LargeBackground);
  }
}

engine::Routine LeagueDialog::ResetTimer(int64_t resetMilliseconds) {
  // Copied into a local so that the callback holds the label and not the dialog.
  engine::Ref<engine::TextGraphic> text = _leagueChestTimer;
  // Named locals: a capturing lambda as a temporary of a co_await is
  // destroyed twice by GCC 12.
  std::function<void(const std::string&)> show = [text](const std::string& value) {
    if (text) text->SetText(value);
  };
  engine::Routine timer = Utils::UpdateTimer(Localized(LocChestProgressReset),
                                             static_cast<double>(resetMilliseconds), show, nullptr, true);
  co_await timer;
}

engine::Routine LeagueDialog::FillLeagueHeader() {
  if (!_playerChestProgressResponse) co_return;
  const std::string key = _playerChestProgressResponse->CurrentLeagueName;
  // The mythic league has its own column height and shows the rank container. Only y is changed,
  // so the column keeps its x.
  if (key == MythicLeague) {
    if (_trophyColumn) {
      engine::Vector2 position = _trophyColumn->anchoredPosition();
      position.y = _trophyColumnMythicY;
      _trophyColumn->SetAnchoredPosition(position);
    }
    SetActive(_mythicRankContainer, true);
  }
  if (_leagueTitle) _leagueTitle->SetText(LeagueTitle(key));
  if (_leaguePoints) _leaguePoints->SetText(std::to_string(_playerChestProgressResponse->LeaguePoints));
  // The icon's asset name is the league key with a suffix, as in the rows: "league-gold" loads
  // "league-gold-icon".
  auto icon = StartLeagueArt<LeagueIconInfo>(key + "-icon");
  co_await AwaitArt(icon);
  if (_currentLeagueIcon)
    if (const engine::Ref<LeagueIconInfo> trophy = LoadedArt(icon))
      _currentLeagueIcon->SetSprite(trophy->TrophyIcon);
}

engine::Routine LeagueDialog::ClaimExpiredChests() {
  if (!_playerChestProgressResponse) co_return;
  // A copy: a claim's refill replaces the response.
  const std::vector<ChestProgress> leftovers = _playerChestProgressResponse->ChestsToCollect;
  for (const ChestProgress& chest : leftovers) {
    // Chests are claimed one at a time, each waiting until the dialog of the one before has
    // closed. A fill that restarts during a claim finds that claim still running and waits for it
    // here before starting another.
    if (!_claimExpiredChestRoutine.running())
      _claimExpiredChestRoutine = StartCoroutine(ClaimRoutine({chest.ChestUUID}, chest.LeagueName));
    while (_claimExpiredChestRoutine.running()) co_await engine::NextFrame{};
    _claimExpiredChestRoutine = {};
  }
  // The guide greets the first visit after the league island, once per load
  // of the hub.
  engine::Ref<MetaNue> nue = MetaNue::Current();
  if (nue && !nue->HasSeenLeagueScreen && nue->HasCompletedLeagueIsland() &&
      !_claimExpiredChestRoutine.running()) {
    engine::AudioMiddleware::PostEvent(_OrloLaunchVOLeagueScreen,
                                       engine::Ref<engine::GameObject>(&gameObject()));
    nue->HasSeenLeagueScreen = true;
  }
}

// Serves both the claim button and the leftover chests. It ends only after the opened dialog has
// closed, which is what lets ClaimExpiredChests queue its claims.
engine::Routine LeagueDialog::ClaimRoutine(std::vector<std::string> chestIds, std::string leagueKey) {
  co_await _leagueViewModel->Wait();
  engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value();
  if (!leagues) co_return;
  auto claim = leagues->GetChestLockerIds(std::move(chestIds));
  co_await engine::EnumPtr(claim);
  if (!claim->IsFaulted()) _leagueChestLockerItems = claim->Result();
  if (_leagueChestLockerItems.empty()) co_return;
  // The claimed chest opens in the chest dialog, on the chest model of its
  // league; that dialog fetches the opened chest's lockers itself. A screen
  // without a chest dialog lists what the claim granted in its rewards dialog.
  if (_chestDialog) {
    engine::Ref<ChestDialog> shown = _chestDialog->Show(std::move(leagueKey));
    while (shown && shown->IsOpen()) co_await engine::NextFrame{};
  } else if (_rewardsDialog) {
    engine::Ref<RewardsDialog> shown =
        _rewardsDialog->Show(_leagueChestLockerItems, GameConstants::RewardSource::LeagueChest, nullptr);
    while (shown && shown->IsOpen()) co_await engine::NextFrame{};
  }
  // The view model is fetched again, as it may have gone while the dialog was open. Invalidating
  // only now keeps the chests as they are until the player has closed the dialog.
  if (engine::Ref<LeagueViewModel> still = _leagueViewModel->Value()) still->InvalidateChests();
}

// The claim button is not among these, because its visibility follows _activeChest in
// FillChestHeader.
void LeagueDialog::SetChestElementsActive(bool active) {
  SetActive(_currentChestIcon, active);
  SetActive(_leagueChestTitle, active);
  SetActive(_leagueChestPoints, active);
  SetActive(_leagueChestProgress, active);
  SetActive(_leagueChestRewards, active);
  SetActive(_leagueChestTimer, active);
  SetActive(_currentLeagueIcon, active);
}

void LeagueDialog::ClaimChest() {
  if (!_activeChest) return;
  const ChestProgress chest = *_activeChest;
  // Emptied before the claim starts, so a second press does nothing until a fill sets a chest
  // again. The copy above is needed because this destroys the original.
  _activeChest.reset();
  if (_claimChestCoroutine.running()) StopCoroutine(_claimChestCoroutine);
  _claimChestCoroutine = StartCoroutine(ClaimRoutine({chest.ChestUUID}, chest.LeagueName));
}

void LeagueDialog::UpdateLeagueChestData() {
  // Marked before the check, so a disabled dialog does its refill on the next OnEnable, while an
  // enabled one starts at once.
  _uiInvalidated = true;
  if (!isActiveAndEnabled()) return;
  SetChestElementsActive(false);
  StartFill();
}

}  // namespace Corvane
