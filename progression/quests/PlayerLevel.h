#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "common/UIPreferences.h"
#include "engine/Behaviour.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "progression/quests/ProgressFills.h"
#include "rewards/PostMatchScreens.h"

namespace RunBasedEvents {
class RunBasedEventsViewModel;
}

namespace Corvane {

class InventoryViewModel;
class PlayerLevelUpDialog;
class ProgressionViewModel;

// The player-level badge of the main-menu HUD: level number, the bar of
// progress within the level and the max-level label. After a match it
// replays the level change of the post-match record (across a level-up when
// there was one; fills and pitches never divide by 0) and then opens the
// level-up dialog; without a record it shows the wallet's level. Reaching
// the events unlock level starts the tutorial's events step once. The
// post-match flow runs its routines in order. Main thread only.
class PlayerLevel : public PostMatchPlayerLevel {
 public:
  static constexpr const char* LoopPlay = "UI_ProgressBarLoop_play";
  static constexpr const char* LoopStop = "UI_ProgressBarLoop_stop";
  static constexpr const char* LoopStopGlobal = "UI_ProgressBarLoop_stop_global";
  static constexpr const char* PitchParameter = "UI_ProgressBarPitch";
  static constexpr const char* LevelUpVoice = "orlo_vox_levelUp_001";
  static constexpr const char* EventsIslandStartedTag = "EventsIslandStarted";

  // ---- scene data ----
  engine::Ref<engine::TextGraphic> _playerLevelText, _maxLevelText;
  engine::Ref<engine::Image> _progressFill;
  engine::Ref<PlayerLevelUpDialog> levelUpPrefab;
  engine::Ref<UIPreferences> _uiPrefs;  // the application's defaults when none

  PlayerLevel();

  engine::Routine InitializePlayerLevel() override;
  engine::Routine UpdatePlayerLevelUI() override;
  engine::Routine RunLevelUpRewards() override;
  engine::Routine HardSetPlayerLevel();
  void SetPlayerLevelText(int32_t level);
  void SetMaxLevel(bool isMaxLevel);
  engine::Routine FillProgressBar(float initialFillAmount, float endFillAmount, float initialRTPCValue,
                                  float endRTPCValue);

  // The events step is armed for the level shown and waits for its turn.
  bool EventsStepPending() const { return _queueUpEventsIslandRoutine.running(); }

 protected:
  void OnDestroy() override;

 private:
  engine::Routine EventsStepStarter(int32_t level);
  // The main-menu hub is there and shows its main island.
  static bool OnMainIsland();
  const UIPreferences& Prefs();

  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  std::shared_ptr<DynamicRef<ProgressionViewModel>> _progressionViewModel;
  std::shared_ptr<DynamicRef<RunBasedEvents::RunBasedEventsViewModel>> _runBasedEventsViewModel;
  engine::RoutineHandle _queueUpEventsIslandRoutine;

  BOOST_DESCRIBE_CLASS(PlayerLevel, (PostMatchPlayerLevel), (), (),
                       (_playerLevelText, _maxLevelText, _progressFill, levelUpPrefab, _uiPrefs))
};

}  // namespace Corvane
