#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/animation/Animator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "progression/quests/ForgeResponse.h"
#include "progression/quests/PlayerQuest.h"
#include "progression/quests/QuestBackgroundMappings.h"
#include "rewards/LockerItem.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

class ForgeViewModel;
class InfluenceViewModel;
class InventoryViewModel;
class MainMenuHUDRefs;
class Quest;
class QuestViewModel;
class RewardsDialog;
class SkuAsset;
namespace UI::Teams {
class TeamsViewModel;
}

// The quest screen of the main menu: the forge bar above a list of quest
// tiles in three sections (pinned, rotating, team effort) with the reroll
// countdowns. A claim from a tile runs the reward sequence over the Quest
// lockers; claims made meanwhile wait in claim order. While a reward
// sequence or a forge turn-in runs, the dialog refuses dismissal and the
// forge bar does not refresh. With more team quests than it shows and one
// of them finished, the unfinished team quests are held back until the
// finished ones are collected. While a completed forge item waits, no tile
// takes clicks. Main thread only.
class QuestDialog : public CanvasDialog {
 public:
  static constexpr const char* LoopPlay = "UI_ProgressBarLoop_play";
  static constexpr const char* LoopStop = "UI_ProgressBarLoop_stop";
  static constexpr const char* PitchParameter = "UI_ProgressBarPitch";
  static constexpr const char* CachedForgeItemTypeKey = "CachedForgeItemType";

  // ---- scene data: the quest list (each optional but the tile template) ----
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<Quest> _questPrefab;
  engine::Ref<engine::CanvasGroup> _questsCanvasGroup;
  engine::Ref<engine::GameObject> _lineBreak, _timerObject, _teamEffortChallengesTimerObject,
      _teamEffortChallengesHeader, _teamEffortChallengesLineBreak;
  engine::Ref<engine::Transform> _pinnedQuestContainer, _rotatingQuestContainer,
      _teamEffortChallengesContainer;
  engine::Ref<engine::TextGraphic> _questTimerText, _teamEffortChallengesTimerText;
  engine::Ref<QuestBackgroundMappings> _questBackgroundMappings;
  engine::Ref<RewardsDialog> _rewardsDialog;
  std::string _OrloVOChallengeScreen;
  int32_t _teamQuestDisplayCount = 3;
  float _fadeInQuestsDuration = 0.3f;

  // ---- scene data: the forge bar (each optional) ----
  engine::Ref<engine::GameObject> _forgeSelect, _forgeProgress, _forgeCompleteBlocker, _forgeIconFill,
      _forgeItemBurst, _forgeItemCollect, _forgeItemPowerUp;
  engine::Ref<engine::TextGraphic> _forgeSelectText, _forgeProgressText, _forgeGoalDescriptionText;
  engine::Ref<engine::Transform> _completeForgeSlot, _activeForgeSlot;
  engine::Ref<engine::Image> _forgeProgressFill;
  engine::Ref<engine::Animator> _forgeProgressAnimator;
  engine::Ref<engine::RectTransform> _influenceRefRect;
  float _burstDelay = 0.3f;
  float _collectDelay = 0.3f;
  float _forgeProgessDuration = 0.5f;

  QuestDialog();

  // On the template: a new instance on the application's dialog stack with
  // the dimmed background.
  engine::Ref<QuestDialog> Show() const;
  void Dismiss() override;
  void UpdateQuests();
  void ShowRewardsForQuest(const Mirelle::Quest::PlayerQuest& quest);

  void UpdateForge();
  void TurnInItem();
  void CompleteItem();
  void CollectLockerItemsAwarded();

  bool InRewardsFlow = false;
  std::deque<Mirelle::Quest::PlayerQuest> QueuedQuestRewards;
  engine::Ref<engine::Camera> Cam;

  const std::vector<engine::Ref<Quest>>& Quests() const { return _quests; }
  bool UpdatingQuests() const { return _updatingQuests; }
  bool ShouldUpdateQuests() const { return _shouldUpdateQuests; }
  const std::optional<ForgeOptionResponse>& ActiveItem() const { return _activeItem; }
  const std::vector<LockerItem>& ForgeRewards() const { return _forgeRewards; }
  bool CompletedItemPlaced() const { return static_cast<bool>(_activeSku); }
  bool ForgeRefreshRunning() const { return _forgeRoutine.running(); }
  bool RewardSequenceRunning() const { return _currentShowRewardsRoutine.running(); }

 protected:
  // The completed forge item's control turns the item in.
  void Awake() override;
  void Start() override;
  void OnDialogDestroy() override;

 private:
  engine::Routine Opening();
  engine::Routine FirstFadeIn();
  engine::Routine ListRefresh();
  engine::Routine RebuildList();
  engine::Routine AddTile(Mirelle::Quest::PlayerQuest quest);
  engine::Routine RewardSequence(Mirelle::Quest::PlayerQuest quest);
  void StartListRefresh();

  // The forge bar.
  void ShowForgeLoading();
  engine::Routine ForgeRefresh();
  engine::Routine ForgeRefreshOnce();
  engine::Routine ShowActiveItem(std::optional<ForgeOptionResponse> item);
  engine::Routine ForgeProgressAnimation(std::optional<ForgeOptionResponse> item);
  engine::Routine BarAnimation(float target);
  engine::Routine CompletedItemPresentation();
  engine::Routine TurnInSequence();
  void WriteForgeFill(float fill);
  void SetTextIfChanged(const engine::Ref<engine::TextGraphic>& text, const std::string& value);

  std::shared_ptr<DynamicRef<ForgeViewModel>> _forgeViewModel;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  std::shared_ptr<DynamicRef<InfluenceViewModel>> _influenceViewModel;
  std::shared_ptr<DynamicRef<MainMenuHUDRefs>> _hudRefs;
  std::shared_ptr<DynamicRef<QuestViewModel>> _questViewModel;
  std::shared_ptr<DynamicRef<UI::Teams::TeamsViewModel>> _teamsViewModel;

  std::optional<Mirelle::Quest::PlayerQuestResponse> _playerQuestResponse;
  std::vector<engine::Ref<Quest>> _quests;
  engine::RoutineHandle _currentShowRewardsRoutine, _questTimerRoutine, _teamEffortTimerRoutine, _listRoutine,
      _forgeRoutine, _completeRoutine, _firstForgeRefresh;
  bool _shouldUpdateQuests = true, _updatingQuests = false, _fadedInFirstTime = false, _subscribed = false;

  std::optional<ForgeOptionResponse> _activeItem;
  std::vector<LockerItem> _forgeRewards;
  engine::Ref<SkuAsset> _activeSku;
  std::string _cachedRewardAssetType;
  bool _shouldUpdateForge = true;

  BOOST_DESCRIBE_CLASS(QuestDialog, (CanvasDialog), (), (),
                       (_scrollRect, _questPrefab, _questsCanvasGroup, _lineBreak, _timerObject,
                        _teamEffortChallengesTimerObject, _teamEffortChallengesHeader,
                        _teamEffortChallengesLineBreak, _pinnedQuestContainer, _rotatingQuestContainer,
                        _teamEffortChallengesContainer, _questTimerText, _teamEffortChallengesTimerText,
                        _questBackgroundMappings, _rewardsDialog, _OrloVOChallengeScreen,
                        _teamQuestDisplayCount, _fadeInQuestsDuration, _forgeSelect, _forgeProgress,
                        _forgeCompleteBlocker, _forgeIconFill, _forgeItemBurst, _forgeItemCollect,
                        _forgeItemPowerUp, _forgeSelectText, _forgeProgressText, _forgeGoalDescriptionText,
                        _completeForgeSlot, _activeForgeSlot, _forgeProgressFill, _forgeProgressAnimator,
                        _influenceRefRect, _burstDelay, _collectDelay, _forgeProgessDuration))
};

}  // namespace Corvane
