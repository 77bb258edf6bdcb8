#pragma once

#include <functional>
#include <memory>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "common/UIPreferences.h"
#include "engine/TypeCode.h"
#include "engine/animation/Animator.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGraphic.h"
#include "progression/quests/PlayerQuest.h"
#include "ui/HUDReferences.h"
#include "ui/Toaster.h"

namespace Corvane {

class DiscardQuestDialogue;
class QuestViewModel;

// One quest on screen: description, progress bar, up to two reward items,
// claim and discard. It serves as a tile of the quest list (a click on a
// finished quest claims it once), as a self-running popup of the quest
// progress dialog (its bar fills from the progress before a match; a tap cuts
// it short) and as a toast. A claimed or discarded quest shows the vacant
// look; once the reroll instant passed, a click on it asks for a new list.
// Main thread only.
class Quest : public Toastable, public engine::IPointerClickHandler {
 public:
  static constexpr const char* LoopPlay = "UI_ProgressBarLoop_play";
  static constexpr const char* LoopStop = "UI_ProgressBarLoop_stop";
  static constexpr const char* PitchParameter = "UI_ProgressBarPitch";

  // ---- scene data (each optional) ----
  engine::Ref<engine::GameObject> _questContainer, _questInfoObj, _questProgressBar, _progressBarVfx,
      _pinnedColorBacking, _populatedArtAssets, _vacantAssets, _glow, _glint, _discardButton, _refreshText,
      _rewardsHeaderText;
  engine::Ref<engine::Animator> _progressBarVfxAnimator;
  engine::Ref<engine::TextGraphic> _questDescription, _questProgressText;
  engine::Ref<engine::Image> _questProgressFill, _backgroundImage, _vacantBackgroundImage, _characterPortrait;
  engine::Ref<engine::Transform> _rewardLayout;
  engine::Ref<engine::Selectable> _claimButton;
  engine::Ref<DiscardQuestDialogue> _discardQuestDialogue;
  std::string _claimQuest;  // sound event of a claim
  bool TutorialAllowClick = true;

  Quest();

  void Initialize(Mirelle::Quest::PlayerQuest playerQuest, engine::Ref<HUDReferences> hudRefs,
                  engine::Ref<engine::Sprite> backgroundSprite);
  engine::Routine Prepare(bool hideCloseButton) override;
  void InitAndStartToast() override;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void DiscardQuest();
  void ShowRefresh();
  void SetClaimedCallback(std::function<void(const Mirelle::Quest::PlayerQuest&)> action) {
    _claimedAction = std::move(action);
  }
  void SetPopupClickedAction(std::function<void(engine::PointerEventData&)> action) {
    _popupClickedAction = std::move(action);
  }
  void InitPopupLifeTime(float lifeTime, bool newQuests, float initialProgress, float progressFillRate);
  // The popup's life has not ended yet (it may be paused while disabled); a host waits for it.
  bool PopupRunning() const { return _isPopup && !_popupEnded; }
  void Interrupt() { _interrupted = true; }
  void SetHasEntered() { HasEntered = true; }
  // Queues a copy of this widget on the application's toaster showing `quest`.
  void ToastQuest(const Mirelle::Quest::PlayerQuest& quest) const;
  void DeleteCompletedQuest();

  bool AllowClick() const { return _backgroundImage && _backgroundImage->raycastTarget(); }
  void SetAllowClick(bool allow);
  bool IsClaimed() const { return _playerQuest.Claimed; }
  const Mirelle::Quest::PlayerQuest& QuestData() const { return _playerQuest; }
  bool IsPopup() const { return _isPopup; }
  bool RefreshReady() const { return _refreshReady; }
  bool HasEntered = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine ClaimRoutine(Mirelle::Quest::PlayerQuest quest);
  engine::Routine RefreshRoutine();
  engine::Routine PopupRoutine();
  engine::Routine BarFill();
  void ScheduleRefresh();
  void WriteFill(float fill);

  Mirelle::Quest::PlayerQuest _playerQuest;
  engine::Ref<HUDReferences> _hudReferences;
  std::shared_ptr<DynamicRef<QuestViewModel>> _questViewModel;
  std::function<void(const Mirelle::Quest::PlayerQuest&)> _claimedAction = [](const auto&) {};
  std::function<void(engine::PointerEventData&)> _popupClickedAction = [](engine::PointerEventData&) {};
  engine::RoutineHandle _popupLifeTimeRoutine, _refreshTimer;
  bool _isPopup = false, _isToastQuest = false, _refreshReady = false;
  float _lifeTime = 0, _initialProgress = 0, _progressFillRate = 0;
  bool _newQuests = false, _interrupted = false, _popupEnded = false;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<UIPreferences> _uiPrefs;

  BOOST_DESCRIBE_CLASS(Quest, (Toastable), (), (),
                       (_questContainer, _questInfoObj, _questProgressBar, _progressBarVfx,
                        _pinnedColorBacking, _populatedArtAssets, _vacantAssets, _glow, _glint,
                        _discardButton, _refreshText, _rewardsHeaderText, _progressBarVfxAnimator,
                        _questDescription, _questProgressText, _questProgressFill, _backgroundImage,
                        _vacantBackgroundImage, _characterPortrait, _rewardLayout, _claimButton,
                        _discardQuestDialogue, _claimQuest, TutorialAllowClick))
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::Quest);
