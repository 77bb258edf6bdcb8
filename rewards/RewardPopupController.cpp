/*
 * Presents reward groups one after another. BeginRewardsSequence builds the groups and queues the
 * first; RunRewards takes groups off the queue and starts SetDetail for them, and a click leads to
 * DismissReward, which queues the next. _curItem is the index of the next group to queue,
 * _presenting holds RunRewards back while a group loads, and _turningIn marks an active run. Once
 * no group is left to take, RunRewards appends new lockers from the influence view model or sets
 * _dismiss, which lets DismissReward end the popup.
 */
#include "rewards/RewardPopupController.h"

#include <algorithm>

#include "common/App.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "net/ResumingAsyncRequest.h"
#include "net/webmanager/RoutineRunner.h"
#include "rewards/AnimatorWaits.h"
#include "rewards/InfluenceMeter.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/RewardsDialog.h"
#include "store/items/InfluenceSkuAsset.h"
#include "store/items/SkuAggregateInfoFactory.h"
#include "store/items/SkuLoader.h"

ENGINE_TYPE(Corvane::RewardPopupController, engine::Behaviour, engine::IPointerClickHandler);

namespace Corvane {

namespace {
constexpr const char* kStartState = "Reward_Start";
constexpr const char* kBounceTrigger = "Bounce";
constexpr const char* kPopupState = "Reward_Popup";
constexpr float kRevealWaitFactor = 0.5f;
}  // namespace

RewardPopupController::RewardPopupController()
    : _influenceViewModel(DynamicRef<>::SearchByType<InfluenceViewModel>()) {}

RewardPopupController::~RewardPopupController() = default;

engine::Routine RewardPopupController::BeginRewardsSequence(std::vector<LockerItem> lockerItems) {
  co_await Tolvar::App::IsDoneStartingChildren();
  _displayItems = RewardGroups::Build(std::move(lockerItems), false);
  _curItem = 0;
  _dismiss = false;
  QueueNext();
  if (_buttonAnimator) _buttonAnimator->keepAnimatorStateOnDisable = true;
  StartRun();
}

void RewardPopupController::OnEnable() {
  // A run that has not finished is moved on when the popup is enabled again; a finished one is
  // left alone.
  if (_runRewardsRoutine && _runRewardsRoutine->IsExecuting) _runRewardsRoutine->MoveNext();
}

void RewardPopupController::QueueNext() {
  if (_curItem >= _displayItems.size()) return;
  // Copied, not moved: _displayItems must keep its groups so that RunRewards can recognise lockers
  // it already holds.
  _rewardQue.push_back(_displayItems[_curItem]);
  ++_curItem;
}

void RewardPopupController::StartRun() {
  // An active run looks at the queue every frame and will find a new group by itself, so no second
  // loop is started.
  if (_turningIn) return;
  auto runner = std::make_shared<Tolvar::WebManager::HostRoutineRunner>(routineHost());
  _runRewardsRoutine = ResumingAsyncRequest<bool>::Start(
      runner, [this](EnumeratingAsyncRequest<bool>::Setter done) { return RunRewards(std::move(done)); });
}

engine::Routine RewardPopupController::RunRewards(EnumeratingAsyncRequest<bool>::Setter done) {
  _turningIn = true;
  while (!AllQueued()) {
    if (!_presenting && !_rewardQue.empty()) {
      std::vector<LockerItem> group = std::move(_rewardQue.front());
      _rewardQue.pop_front();
      _presenting = true;
      StartCoroutine(SetDetail(std::move(group)));
    }
    // Leaves without waiting a further frame when the group just taken was the last.
    if (AllQueued()) break;
    co_await engine::NextFrame{};
  }
  // Must be lowered before the StartRun below, which returns at once while it is set.
  _turningIn = false;
  engine::Ref<InfluenceViewModel> influence = _influenceViewModel->Value();
  bool appended = false;
  if (influence && influence->HasLockerItems()) {
    for (const LockerItem& item : influence->GetLockerItems()) {
      // Without this test, lockers the view model still holds would be appended again by every run
      // they start, and the sequence would not end.
      const bool known = std::any_of(_displayItems.begin(), _displayItems.end(), [&](const auto& group) {
        return std::any_of(group.begin(), group.end(),
                           [&](const LockerItem& shown) { return shown.LockerId == item.LockerId; });
      });
      if (known) continue;
      _displayItems.push_back({item});
      appended = true;
    }
  }
  if (appended) {
    QueueNext();
    StartRun();
  } else {
    _dismiss = true;
  }
  done(true);
}

engine::Routine RewardPopupController::SetDetail(std::vector<LockerItem> group) {
  auto loaded = std::make_shared<RewardGroups::DisplayResult>();
  // Named first: g++ 12 destroys a temporary with a destructor made inside
  // a co_await expression twice (engine/routine/Routine.h).
  engine::Routine load = RewardGroups::LoadGroupDisplay(
      {DetailRoot, SummaryRoot, DetailItemLocation, _buttonAnimator, kStartState, _hexBackground}, group,
      loaded);
  co_await load;
  if (loaded->outcome == RewardGroups::DisplayLoad::NoDisplay) {
    End();
    co_return;
  }
  if (loaded->outcome == RewardGroups::DisplayLoad::Split) {
    // Each item becomes a group of its own at the end of the list. With groups A (two items) and
    // B, and A just taken, the list becomes A, B, a1, a2, and B is queued next.
    for (LockerItem& item : group) _displayItems.push_back({std::move(item)});
    _presenting = false;
    QueueNext();
    StartRun();
    co_return;
  }
  engine::Ref<BaseSkuAsset> display = loaded->display;
  _currentSkuAsset = display;
  _clickBlocked = true;

  if (auto influence = display.as<InfluenceSkuAsset>()) {
    std::vector<engine::Ref<InfluenceMeter>> meters;
    if (_influenceRect) meters = _influenceRect->gameObject().GetComponentsInChildren<InfluenceMeter>(true);
    influence->SetAlternateInfluenceMeter(meters);
  }
  display->StartCoroutine(display->MarkAsRead(group));
  _presenting = false;

  FireTrigger(_buttonAnimator, kBounceTrigger);
  if (CanReachState(_buttonAnimator, kPopupState)) {
    co_await WaitForState(_buttonAnimator, kPopupState);
    // Tested again because the animator may have gone during the wait.
    if (_buttonAnimator) {
      const engine::AnimatorStateInfo info = _buttonAnimator->GetCurrentAnimatorStateInfo(0);
      const float speed = info.speed * info.speedMultiplier;
      // A state of 1.2 s at speed 2 takes 0.6 s, so the wait is 0.3 s. The speed test keeps a
      // stopped state from dividing by zero.
      if (speed > 0.0f) co_await engine::Seconds{info.length / speed * kRevealWaitFactor};
    }
  }
  if (!display) co_return;
  display->SetClickHandling(true);
  _clickBlocked = false;
  engine::Ref<engine::Canvas> canvas = _canvas;
  if (!canvas) canvas = gameObject().GetComponentInParent<engine::Canvas>();
  engine::Ref<engine::Camera> camera;
  if (canvas) camera = canvas->worldCamera();
  display->StartCoroutine(display->OnAddToInventory(camera, {}));
}

void RewardPopupController::OnPointerClick(engine::PointerEventData& eventData) {
  eventData.Use();
  Click();
}

void RewardPopupController::Click() {
  if (_clickBlocked) return;
  if (_influenceRecorded) {
    // Both are stopped, because the move is a routine of its own beside the FillInfluence that
    // waits for it.
    if (_influenceRoutine.running()) StopCoroutine(_influenceRoutine);
    if (_startInfluenceRoutine.running()) StopCoroutine(_startInfluenceRoutine);
    _influenceRoutine = {};
    _startInfluenceRoutine = {};
    // Cleared before the dismissal, so that the next click starts a new influence move instead of
    // cutting one short.
    _influenceRecorded = false;
    DismissReward();
    return;
  }
  _influenceRecorded = true;
  _influenceRoutine = StartCoroutine(FillInfluence());
}

engine::Routine RewardPopupController::FillInfluence() {
  // A local reference, so a later change of _currentSkuAsset does not switch displays midway.
  engine::Ref<BaseSkuAsset> display = _currentSkuAsset;
  if (!display) co_return;
  auto* movable = dynamic_cast<IInfluenceMovable*>(display.get());
  if (!movable) {
    DismissReward();
    co_return;
  }
  while (_presenting) co_await engine::NextFrame{};
  // movable points into the display, so it may be used only while the display still exists.
  if (display) {
    display->SetClickHandling(false);
    _startInfluenceRoutine = StartCoroutine(movable->StartInfluenceMove());
    co_await _startInfluenceRoutine;
  }
  _startInfluenceRoutine = {};
  _influenceRecorded = false;
  DismissReward();
}

void RewardPopupController::DismissReward() {
  QueueNext();
  // After the last group QueueNext adds nothing and the popup can end; a group just queued makes
  // AllQueued false and keeps it open.
  if (_dismiss && !_presenting && AllQueued()) End();
}

void RewardPopupController::End() {
  // Deactivated first, so listeners find the popup closed, and one that activates it again is not
  // undone.
  gameObject().SetActive(false);
  OnFinished();
}

}  // namespace Corvane
