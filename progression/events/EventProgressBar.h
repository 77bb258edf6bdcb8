#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/routine/Routine.h"
#include "progression/events/EventInfo.h"

namespace RunBasedEvents {

// One reward slot above a segment of the progress bar: empty, completed, or
// pending with its item and a preview opened on tap. Each frame an open
// preview closes when the primary pointer went down outside its card
// button. Main thread only.
class EventRewardButton : public engine::Behaviour {
 public:
  static constexpr const char* SingleCardSkuAsset = "SingleCardSkuAsset";

  engine::Ref<engine::GameObject> _reward, _rewardImage, _rewardCompleted, _eventRewardInfo,
      _eventRewardDialog;
  engine::Ref<engine::GameObject> _eventRewardInfoCard, _eventRewardDialogCard;  // the card variants
  bool _inButtonArea = false;

  void DisableReward();
  void RewardCompleted();
  void RewardIncompleted(const ProgressReward& reward);
  void ShowPreviewDialog();
  void ShowPreviewCard();
  void EnterCardButton() { _inButtonArea = true; }
  void ExitCardButton() { _inButtonArea = false; }

  // The reward shown pending; none for an empty or completed slot.
  const std::optional<ProgressReward>& PendingReward() const { return _pending; }

 protected:
  // A tap on the slot opens its preview.
  void Awake() override;
  void Update() override;

 private:
  std::optional<ProgressReward> _pending;

  BOOST_DESCRIBE_CLASS(EventRewardButton, (engine::Behaviour), (), (),
                       (_reward, _rewardImage, _rewardCompleted, _eventRewardInfo, _eventRewardDialog,
                        _eventRewardInfoCard, _eventRewardDialogCard))
};

// The progress of a run: one segment per win of the goal with a reward slot
// above each. Slots up to the wins show a completed mark, later ones their
// reward. Right after a won match the newest segment fills in
// _progressFillDuration seconds with a sparkle and a rising sound; otherwise
// the bar is set at once; a record neither joined nor finished shows an
// empty bar. A goal of 0 or less is a full bar. Rewards at a win the goal
// does not have are not shown (a warning names them), and a goal beyond
// kMaxSegments shows no segments (an error line). Main thread only.
class EventProgressBar : public engine::Behaviour {
 public:
  static constexpr const char* StartProgressFillSound = "UI_ProgressBarLoop_play";
  static constexpr const char* StopProgressFillSound = "UI_ProgressBarLoop_stop";
  static constexpr const char* PitchParameter = "UI_ProgressBarPitch";
  static constexpr int32_t kMaxSegments = 100;

  enum class Slot { Empty, Completed, Pending };

  engine::Ref<engine::GameObject> _eventRewardParent;
  engine::Ref<EventRewardButton> _eventRewardButtonPrefab;
  engine::Ref<engine::GameObject> _progressBarParent;
  engine::Ref<engine::GameObject> _eventProgressBarDividerPrefab;
  engine::Ref<engine::Animator> _progressFillAnimator;
  engine::Ref<engine::GameObject> _sparkleVfx;
  float _progressFillDuration = 1.0f;

  // The slot of each win 1..goal with the first reward of the list at that
  // win; empty for a goal beyond kMaxSegments.
  static std::vector<std::pair<Slot, std::optional<ProgressReward>>> Slots(const EventInfo& info);
  // The first reward of the list at a later win than the wins so far, among
  // the wins the goal has.
  static std::optional<ProgressReward> NextReward(const EventInfo& info);
  // wins / goal; a goal of 0 or less gives 1.
  static float Fill(float wins, float goal);

  void Init(EventInfoPtr newEvent);
  engine::Routine FillProgressBarRoutine(float currentWins, float totalWins);

  float Progress() const { return _progress; }
  const std::vector<engine::Ref<EventRewardButton>>& RewardSlots() const { return _slots; }

 protected:
  void OnDestroy() override;

 private:
  void SetProgress(float value);

  float _progress = 0.0f;
  std::vector<engine::Ref<EventRewardButton>> _slots;

  BOOST_DESCRIBE_CLASS(EventProgressBar, (engine::Behaviour), (), (),
                       (_eventRewardParent, _eventRewardButtonPrefab, _progressBarParent,
                        _eventProgressBarDividerPrefab, _progressFillAnimator, _sparkleVfx,
                        _progressFillDuration))
};

// Only the next reward to be earned, shown while the event is joined. It
// expects a fresh instance: it is not emptied first. Main thread only.
class EventNextRewardContainer : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _imageNextReward;

  void Init(const EventInfoPtr& newEvent);

  BOOST_DESCRIBE_CLASS(EventNextRewardContainer, (engine::Behaviour), (), (), (_imageNextReward))
};

}  // namespace RunBasedEvents
