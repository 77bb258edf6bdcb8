/*
 * Plays the badge's part of the post-match flow: InitializePlayerLevel shows the level from before
 * the match, UpdatePlayerLevelUI animates to the level after it, and RunLevelUpRewards opens the
 * dialog for a promotion. They read the same post-match record through the progression view model,
 * and the wallet stands in when the record has no usable level. Each change of the level text also
 * re-arms a background routine that starts the tutorial's events step when the menu is at rest.
 * Missing text, image or dialog references are skipped, so a partly wired badge still runs its
 * waits.
 */
#include "progression/quests/PlayerLevel.h"

#include <algorithm>

#include "common/App.h"
#include "common/IMenuHost.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/quests/PlayerLevelUpDialog.h"
#include "progression/quests/ProgressionViewModel.h"
#include "progression/quests/ViewParts.h"
#include "rewards/InventoryViewModel.h"
#include "telemetry/MirelleAnalytics.h"
#include "tutorial/MetaNue.h"
#include "ui/MenuSlide.h"

ENGINE_TYPE(Corvane::PlayerLevel, Corvane::PostMatchPlayerLevel);

namespace Corvane {

using engine::AudioMiddleware;

PlayerLevel::PlayerLevel()
    : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()),
      _progressionViewModel(DynamicRef<>::SearchByType<ProgressionViewModel>()),
      _runBasedEventsViewModel(DynamicRef<>::SearchByType<RunBasedEvents::RunBasedEventsViewModel>()) {}

// Creates the defaults on first use and keeps them in _uiPrefs, so the returned reference stays
// valid across the callers' awaits as long as that field is not replaced.
const UIPreferences& PlayerLevel::Prefs() {
  if (!_uiPrefs) _uiPrefs = engine::DataAsset::CreateInstance<UIPreferences>();
  return *_uiPrefs;
}

// Stops the loop everywhere, which covers a fill that is cut off before it reaches its own
// LoopStop.
void PlayerLevel::OnDestroy() { AudioMiddleware::PostEvent(LoopStopGlobal); }

// Sets the starting point for the animation. A faulted request, an empty record or one without
// pre-match progress falls back to the wallet.
engine::Routine PlayerLevel::InitializePlayerLevel() {
  co_await _progressionViewModel->Wait();
  auto record = _progressionViewModel->Value()->GetPostMatchProgress();
  co_await engine::EnumPtr(record);
  if (!record->IsFaulted() && record->Result() && record->Result()->PreMatchLevelProgress) {
    const TrackProgress::PlayerLevelProgress pre = *record->Result()->PreMatchLevelProgress;
    SetPlayerLevelText(pre.PlayerLevel);
    if (pre.IsMaxLevel) {
      SetMaxLevel(true);
    } else if (_progressFill) {
      // Missing progress shows an empty bar, and a value out of range is held to it: 1.2 fills the
      // bar to 1.
      _progressFill->SetFillAmount(std::clamp(pre.Progress.value_or(0.0f), 0.0f, 1.0f));
    }
    co_return;
  }
  co_await HardSetPlayerLevel();
}

engine::Routine PlayerLevel::HardSetPlayerLevel() {
  co_await _inventoryViewModel->Wait();
  auto wallet = _inventoryViewModel->Value()->GetUserData();
  co_await engine::EnumPtr(wallet);
  // A failed wallet leaves the badge as it was.
  if (wallet->IsFaulted()) co_return;
  const UserData data = wallet->Result();
  SetPlayerLevelText(data.PlayerLevel);
  if (data.IsMaxLevel) {
    SetMaxLevel(true);
  } else if (_progressFill) {
    _progressFill->SetFillAmount(std::clamp(data.PlayerLevelProgress.value_or(0.0f), 0.0f, 1.0f));
  }
}

engine::Routine PlayerLevel::UpdatePlayerLevelUI() {
  co_await Tolvar::App::IsDoneStartingChildren();
  const UIPreferences& prefs = Prefs();
  co_await _progressionViewModel->Wait();
  auto record = _progressionViewModel->Value()->GetPostMatchProgress();
  co_await engine::EnumPtr(record);
  if (record->IsFaulted()) co_return;
  if (!record->Result() || !record->Result()->PreMatchLevelProgress) {
    // With nothing to animate the routine still takes its closing pause before it ends.
    co_await engine::Seconds{prefs.WaitTimeAfterPlayerLevelChanged};
    co_return;
  }
  const TrackProgress::PlayerLevelProgress pre = *record->Result()->PreMatchLevelProgress;
  if (pre.IsMaxLevel) co_return;
  // Without post-match progress the plan compares the old state with itself.
  const TrackProgress::PlayerLevelProgress post = record->Result()->PostMatchLevelProgress.value_or(pre);
  auto promotion = _progressionViewModel->Value()->PlayerPromotion();
  co_await engine::EnumPtr(promotion);
  // A faulted promotion request counts as no level-up; the bar is still animated.
  const bool up = !promotion->IsFaulted() && promotion->Result();
  const ProgressFills::LevelChange change = ProgressFills::PlanLevelChange(pre, post, up);
  if (_progressFill && !change.fills.empty()) _progressFill->SetFillAmount(change.fills.front().from);
  if (!change.fills.empty()) {
    const ProgressFills::LevelFill& first = change.fills.front();
    co_await FillProgressBar(first.from, first.to, first.pitchFrom, first.pitchTo);
  }
  co_await engine::Seconds{prefs.WaitTimeAfterPlayerLevelFillFinished};
  // The number changes between the two fills, so the first one plays under the old level and the
  // second, when the plan has one, under the new level.
  SetPlayerLevelText(change.levelAfterFirstFill);
  if (change.fills.size() > 1) {
    const ProgressFills::LevelFill& second = change.fills[1];
    co_await FillProgressBar(second.from, second.to, second.pitchFrom, second.pitchTo);
  }
  // Comes after the fills because it forces the bar to 1, whatever progress the record gives for
  // the max level.
  SetMaxLevel(change.showMaxLevel);
  co_await engine::Seconds{prefs.WaitTimeAfterPlayerLevelChanged};
}

engine::Routine PlayerLevel::FillProgressBar(float a, float b, float p0, float p1) {
  const engine::Ref<engine::GameObject> self(&gameObject());
  if (_progressFill) _progressFill->SetFillAmount(a);
  AudioMiddleware::PostEvent(LoopPlay, self);
  const float duration = Prefs().PlayerLevelMeterFillTime;
  float elapsed = 0.0f;
  float fraction = 0.0f;
  while (fraction < 1.0f) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime;
    // A fill time of 0 or less completes at once.
    fraction = ProgressFills::Fill(elapsed, duration);
    if (_progressFill) _progressFill->SetFillAmount(a + (b - a) * fraction);
    AudioMiddleware::SetRTPCValue(PitchParameter, p0 + (p1 - p0) * fraction, self);
  }
  AudioMiddleware::PostEvent(LoopStop, self);
}

engine::Routine PlayerLevel::RunLevelUpRewards() {
  const UIPreferences& prefs = Prefs();
  co_await _progressionViewModel->Wait();
  auto promotion = _progressionViewModel->Value()->PlayerPromotion();
  auto record = _progressionViewModel->Value()->GetPostMatchProgress();
  co_await engine::EnumPtr(promotion);
  co_await engine::EnumPtr(record);
  // The level shown and logged comes from the post-match progress, so a promotion without it is
  // treated as no level-up. This check is what allows the dereference below.
  const bool up = !promotion->IsFaulted() && promotion->Result() && !record->IsFaulted() &&
                  record->Result() && record->Result()->PostMatchLevelProgress;
  if (!up) {
    co_await engine::Seconds{prefs.WaitTimeAfterPlayerLevelUpAnim};
    co_return;
  }
  const int32_t level = record->Result()->PostMatchLevelProgress->PlayerLevel;
  AudioMiddleware::PostEvent(LevelUpVoice, engine::Ref<engine::GameObject>(&gameObject()));
  if (levelUpPrefab) {
    // The reference is tested before IsOpen on each frame, since the dialog can be destroyed while
    // this waits.
    engine::Ref<PlayerLevelUpDialog> dialog = levelUpPrefab->Show(level);
    while (dialog && dialog->IsOpen()) co_await engine::NextFrame{};
  }
  if (engine::Ref<MirelleAnalytics> analytics = DynamicRef<>::FindByType<MirelleAnalytics>()) {
    analytics->LogLevelPromotionEvent(engine::PlayerPrefs::GetString("external_player_id"), level);
  }
  co_await engine::Seconds{prefs.WaitTimeAfterPlayerLevelUpAnim};
}

// Stops the pending starter before the tag is looked at, so at most one is left, and none once the
// step has begun. Going from 5 to 6 leaves only the starter for 6.
void PlayerLevel::SetPlayerLevelText(int32_t level) {
  if (_playerLevelText) _playerLevelText->SetText(std::to_string(level));
  _queueUpEventsIslandRoutine.Stop();
  engine::Ref<MetaNue> nue = MetaNue::Current();
  if (nue && nue->HasTag(EventsIslandStartedTag)) return;
  _queueUpEventsIslandRoutine = StartCoroutine(EventsStepStarter(level));
}

// Works one way only: false changes nothing and does not hide a label that is already shown.
void PlayerLevel::SetMaxLevel(bool isMaxLevel) {
  if (!isMaxLevel) return;
  if (_maxLevelText) _maxLevelText->gameObject().SetActive(true);
  if (_progressFill) _progressFill->SetFillAmount(1.0f);
}

engine::Routine PlayerLevel::EventsStepStarter(int32_t level) {
  co_await _runBasedEventsViewModel->Wait();
  auto config = _runBasedEventsViewModel->Value()->GetEventsConfig();
  while (config->IsExecuting) co_await engine::NextFrame{};
  // A failed request ends the starter; reading it rethrows the request's error.
  const std::optional<EventsConfig> events = config->Result();
  // With an unlock level of 5, level 4 ends the starter here and level 5 goes on to wait.
  if (!events || level < events->FeatureUnlockLevel) co_return;
  // The tutorial's events step waits for the player to rest on the main
  // menu's island with no other step or island running.
  for (;;) {
    // The tutorial is looked up anew on each frame, so one that appears later is still found.
    engine::Ref<MetaNue> nue = MetaNue::Current();
    if (nue && OnMainIsland() && nue->Context() == SharedConstants::MenuContext::Main &&
        nue->CanStartIsland())
      break;
    co_await engine::NextFrame{};
  }
  // No await lies between the check that ended the loop and this lookup, so the tutorial is still
  // there.
  engine::Ref<MetaNue> nue = MetaNue::Current();
  co_await nue->GuardedIslandStart(EventsIslandStartedTag);
}

// Readiness is asked before the slide itself; while either is missing the answer is false and the
// starter keeps waiting.
bool PlayerLevel::OnMainIsland() {
  engine::Ref<IMenuHost> host = IMenuHost::Live();
  if (!host || !host->MainMenuSlideIsReady()) return false;
  engine::Ref<MenuSlide> slide = host->MainMenuSlide();
  return slide && slide->CurrentScene() == MenuSlide::MainMenuSceneName;
}

}  // namespace Corvane
