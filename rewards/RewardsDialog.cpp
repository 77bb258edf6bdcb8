/*
 * Presents locker items group by group and claims them on the way. Show opens an instance and
 * StartRoutine builds _displayItems. From there two flows meet in _rewardQue: QueueNext feeds it
 * one group at a time, mostly on the player's clicks, while the run started by StartRun takes
 * groups out and gives them to SetDetail. _presenting keeps presentations from overlapping up to
 * the claim, and _turningIn keeps a second run from starting while one still waits for groups.
 * Once everything is handed over, the run looks for influence rewards and sets _dismiss, without
 * which DismissReward does not close the dialog.
 */
#include "rewards/RewardsDialog.h"

#include <algorithm>

#include "common/App.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "net/MetaViewModel.h"
#include "net/ResumingAsyncRequest.h"
#include "net/webmanager/RoutineRunner.h"
#include "rewards/AnimatorWaits.h"
#include "rewards/BundleRewardsDialog.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/LockerItemComparer.h"
#include "store/items/SkuAggregateInfoFactory.h"
#include "store/items/SkuInfoAggregate.h"
#include "store/items/SkuLoader.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::RewardsDialog, CanvasDialog, engine::IPointerClickHandler);
ENGINE_TYPE_INSTANTIATE(Corvane::RewardsDialog);

namespace Corvane {

namespace {

using Scripts::Rewards::SkuInfoAggregate;

// These strings are looked up by name on the button animator, so a state or trigger renamed there
// has to be renamed here too.
constexpr const char* kButtonStartState = "Reward_Popup_Start";
constexpr const char* kButtonBounceTrigger = "Bounce";
constexpr const char* kButtonPopupState = "Reward_Popup";
constexpr const char* kButtonIdleState = "Idle";
// The share of the popup state's length waited before the display takes clicks.
constexpr float kButtonRevealWaitFactor = 0.31f;

std::string MetaText(const LockerItem& item, const char* key) {
  return SkuInfoAggregate::GetStringPropertyFromMeta(key, &item.Sku, "");
}

bool IsBundle(const std::vector<LockerItem>& group) {
  return group.size() == 1 && group.front().Sku.UiAsset == RewardGroups::BundleAsset;
}

// Each early exit still completes the request, with an empty reference, so that a caller waiting
// on it is released. The arguments are taken by value because they must outlive the waits.
engine::Routine ListAndShow(RewardsDialog::DialogRequest::Setter done,
                            engine::Ref<RewardsDialog> dialogTemplate,
                            std::vector<GameConstants::LockerType> lockerTypes,
                            GameConstants::RewardSource source) {
  co_await Tolvar::App::IsDoneStartingChildren();
  auto inventoryRef = DynamicRef<>::SearchByType<InventoryViewModel>();
  co_await inventoryRef->Wait();
  engine::Ref<InventoryViewModel> inventory = inventoryRef->Value();
  if (!inventory) co_return done({});
  auto listing = inventory->GetLockerItems(std::move(lockerTypes));
  co_await engine::EnumPtr(listing);
  // The template is checked after the listing, since it can be destroyed while the listing is
  // awaited.
  if (listing->IsFaulted() || !listing->Result() || listing->Result()->empty() || !dialogTemplate)
    co_return done({});
  done(dialogTemplate->Show(*listing->Result(), source, nullptr));
}

}  // namespace

namespace RewardGroups {

// Sorts its own copy of the items. The sort is stable, so items the comparer holds equal keep the
// order they were given in. Bundles need a pass of their own before the main loop, which skips
// them when splitBundles is set.
std::vector<std::vector<LockerItem>> Build(std::vector<LockerItem> items, bool splitBundles) {
  const LockerItemComparer comparer;
  std::stable_sort(items.begin(), items.end(),
                   [&](const LockerItem& a, const LockerItem& b) { return comparer.Compare(a, b) < 0; });
  std::vector<std::vector<LockerItem>> groups;
  std::vector<LockerItem> crafting;
  if (splitBundles) {
    for (const LockerItem& item : items)
      if (item.Sku.UiAsset == BundleAsset) groups.push_back({item});
  }
  for (const LockerItem& item : items) {
    if (splitBundles && item.Sku.UiAsset == BundleAsset) continue;
    if (MetaText(item, "Type") == CraftingMetaType) {
      crafting.push_back(item);
    } else {
      groups.push_back({item});
    }
  }
  // Without crafting items no group is added, so an empty input gives an empty list.
  if (!crafting.empty()) groups.push_back(std::move(crafting));
  return groups;
}

const char* CaptionKey(GameConstants::RewardSource source) {
  using S = GameConstants::RewardSource;
  switch (source) {
    case S::LeaguePromotion:
      return "league_promotion";
    case S::MatchWin:
      return "matchReward";
    case S::PlayerPromotion:
      return "playerPromotionReward";
    case S::LeagueChest:
      return "chests";
    case S::Quest:
      return "questReward";
    case S::Event:
      return "eventReward";
    case S::None:
      break;
  }
  return nullptr;
}

// The outcome goes through the shared result, which stays valid for caller and routine across the
// waits. The roots and the animator are optional and are skipped when unset.
engine::Routine LoadGroupDisplay(DetailArea area, std::vector<LockerItem> group,
                                 std::shared_ptr<DisplayResult> result) {
  if (area.detailRoot) area.detailRoot->SetActive(true);
  if (area.summaryRoot) area.summaryRoot->SetActive(false);
  if (area.itemLocation) {
    // Counts down, so removing a child cannot shift the indices still to be visited: three
    // children are destroyed as 2, 1, 0.
    for (int32_t i = area.itemLocation->transform().childCount(); i-- > 0;)
      engine::Destroy(engine::Ref<engine::Object>(&area.itemLocation->transform().GetChild(i).gameObject()));
  }
  if (area.buttonAnimator) area.buttonAnimator->Play(area.startState, 0, 0.0f);
  engine::Ref<engine::Transform> parent(area.itemLocation ? &area.itemLocation->transform() : nullptr);
  engine::Ref<BaseSkuAsset> display;
  if (group.size() == 1) {
    auto load =
        SkuLoader::InstantiateSkuItem(group.front().Sku, parent, SkuSpecification::SkuContext::Reward);
    co_await engine::EnumPtr(load);
    display = load->Result();
    // Provisional: this stands only if the load gave no display, otherwise Shown replaces it
    // below.
    result->outcome = DisplayLoad::NoDisplay;
  } else {
    if (auto descriptor = SkuAggregateInfoFactory::Create(group)) {
      auto load = Scripts::Rewards::SkuAggregateLoader::InstantiateSkuItem(
          &*descriptor, parent, SkuSpecification::SkuContext::Reward);
      co_await engine::EnumPtr(load);
      display = load->Result();
    }
    // Reached both when no aggregate could be described and when its load gave nothing. A group of
    // one never ends here, so splitting a group into single items cannot repeat itself.
    result->outcome = DisplayLoad::Split;
  }
  if (!display) co_return;
  result->outcome = DisplayLoad::Shown;
  result->display = display;
  display->SetClickHandling(false);
  if (area.hexBackground) area.hexBackground->SetActive(display->_rewardContextShowHex);
}

}  // namespace RewardGroups

RewardsDialog::RewardsDialog()
    : _influenceViewModel(DynamicRef<>::SearchByType<InfluenceViewModel>()),
      _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

// The run's routine works on this dialog's members, so it must not be resumed after the dialog is
// gone. The cast reaches Abandon and gives null when no run was ever started.
RewardsDialog::~RewardsDialog() {
  // A dialog destroyed before its run ended gives the run up.
  if (auto run = std::dynamic_pointer_cast<ResumingAsyncRequest<bool>>(_runRewardsRoutine);
      run && run->IsExecuting)
    run->Abandon();
}

// Called on the template but writes only to the new instance. StartRoutine reads _lockerItems when
// it builds the groups, so they have to be set before it gets that far.
engine::Ref<RewardsDialog> RewardsDialog::Show(std::vector<LockerItem> lockerItems,
                                               GameConstants::RewardSource source,
                                               std::function<void()> cardCraftedCallback) const {
  engine::Ref<RewardsDialog> dialog = ShowOnAppStack(*this, true);
  if (!dialog) return {};
  dialog->ShowSource(source);
  dialog->_lockerItems = std::move(lockerItems);
  dialog->_cardCraftedCallback = std::move(cardCraftedCallback);
  return dialog;
}

std::shared_ptr<RewardsDialog::DialogRequest> RewardsDialog::Show(
    engine::Behaviour& owner, std::vector<GameConstants::LockerType> lockerTypes,
    GameConstants::RewardSource source) const {
  Tolvar::WebManager::HostRoutineRunner runner(owner.routineHost());
  engine::Ref<RewardsDialog> dialogTemplate(const_cast<RewardsDialog*>(this));
  // The lambda captures a reference to the template and not this, which lets ListAndShow notice a
  // template destroyed in the meantime.
  return DialogRequest::Start(runner, [dialogTemplate, lockerTypes, source](DialogRequest::Setter done) {
    return ListAndShow(std::move(done), dialogTemplate, lockerTypes, source);
  });
}

void RewardsDialog::ShowSource(GameConstants::RewardSource source) {
  _source = source;
  if (!_rewardSource) return;
  const char* key = RewardGroups::CaptionKey(source);
  // Without a key the text is cleared, as the label would otherwise keep what the template had in
  // it.
  _rewardSource->SetText(key ? MetaViewModel::LocalizedOrEmpty(key) : std::string());
}

void RewardsDialog::Start() {
  CanvasDialog::Start();
  StartCoroutine(StartRoutine());
}

engine::Routine RewardsDialog::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  // Build receives a copy, so LockerItems() still returns the items as they were passed in.
  _displayItems = RewardGroups::Build(_lockerItems, true);
  _curItem = 0;
  QueueNext();
  StartRun();
}

void RewardsDialog::OnEnable() {
  CanvasDialog::OnEnable();
  // A dialog enabled again after its reveal was triggered is put into the idle state, and a run
  // still executing is stepped on by hand below.
  if (_animationTriggered && _buttonAnimator) _buttonAnimator->Play(kButtonIdleState, 0, 0.0f);
  if (_runRewardsRoutine && _runRewardsRoutine->IsExecuting) _runRewardsRoutine->MoveNext();
}

// Moves one group at most from the known list to the queue, and does nothing at the end of the
// list, so callers need not check first. The group is copied because _displayItems is searched
// again for known lockers.
void RewardsDialog::QueueNext() {
  if (_curItem >= _displayItems.size()) return;
  _rewardQue.push_back(_displayItems[_curItem]);
  ++_curItem;
}

void RewardsDialog::StartRun() {
  // A run that is still turning groups in picks up the groups added since.
  if (_turningIn) return;
  auto runner = std::make_shared<Tolvar::WebManager::HostRoutineRunner>(routineHost());
  _runRewardsRoutine = ResumingAsyncRequest<bool>::Start(
      runner, [this](EnumeratingAsyncRequest<bool>::Setter done) { return RunRewards(std::move(done)); });
}

// The first TurnInRewards returns when the last group has been handed over, not when it has been
// dismissed, so the influence check can run while that group is still on screen.
engine::Routine RewardsDialog::RunRewards(EnumeratingAsyncRequest<bool>::Setter done) {
  co_await TurnInRewards();
  engine::Ref<InfluenceViewModel> influence = _influenceViewModel->Value();
  if (influence) {
    influence->InvalidateInfluence();
    auto state = influence->GetCurrentInfluence();
    co_await engine::EnumPtr(state);
    // The view model is tested again because it may have been destroyed during the wait, and the
    // result is read only when the request did not fault.
    if (influence && influence->HasLockerItems() && !state->IsFaulted() &&
        !state->Result().LockerItems.empty()) {
      bool appended = false;
      for (const LockerItem& item : influence->GetLockerItems()) {
        // Lockers are compared by id with every group known so far, so a reward already in the
        // list is not presented twice.
        const bool known = std::any_of(_displayItems.begin(), _displayItems.end(), [&](const auto& group) {
          return std::any_of(group.begin(), group.end(),
                             [&](const LockerItem& shown) { return shown.LockerId == item.LockerId; });
        });
        if (known) continue;
        _displayItems.push_back({item});
        appended = true;
      }
      if (appended) {
        // Queues the first new group here because the last reward may already have been dismissed,
        // when there was nothing left to queue. Further ones follow with later dismissals.
        QueueNext();
        co_await TurnInRewards();
      }
    }
  }
  _dismiss = true;
  done(true);
}

// Polls once per frame. With three groups the first is taken at once and _curItem is 1, so the
// loop waits; each dismissal queues another, and when the third is taken _curItem is 3 with an
// empty queue and the loop ends in that same pass.
engine::Routine RewardsDialog::TurnInRewards() {
  if (AllQueued()) co_return;
  _turningIn = true;
  while (true) {
    // The reference to the bundle dialog turns empty when that dialog is destroyed, which is what
    // lets the next group through.
    if (!_presenting && !_rewardQue.empty() && !_bundleDialogInst) {
      std::vector<LockerItem> group = std::move(_rewardQue.front());
      _rewardQue.pop_front();
      // Set before the presentation starts, because SetDetail clears it itself and setting it
      // afterwards could undo that.
      _presenting = true;
      StartCoroutine(SetDetail(std::move(group)));
    }
    if (AllQueued()) break;
    co_await engine::NextFrame{};
  }
  _turningIn = false;
}

engine::Routine RewardsDialog::SetDetail(std::vector<LockerItem> group) {
  // This bundle is claimed without a display. Its contents become a new group at the end of the
  // list, and StartRun is needed because the run may have finished handing over when it took this
  // group.
  if (IsBundle(group) && MetaText(group.front(), "Name") == RewardGroups::MultiColorBundle) {
    co_await ClaimBundle(group.front(), true);
    _presenting = false;
    QueueNext();
    StartRun();
    co_return;
  }
  // Both are reset before the load so that the check after it cannot see the previous group's
  // result.
  _groupSplit = false;
  _currentSkuAsset = {};
  co_await CreateSku(group);
  if (_groupSplit || !_currentSkuAsset) {
    _presenting = false;
    co_return;
  }
  engine::Ref<BaseSkuAsset> display = _currentSkuAsset;
  // The reveal plays alongside the claim and is awaited only further down, before the
  // add-to-inventory step.
  _revealRoutine = StartCoroutine(AnimateRewardReveal());

  if (dynamic_cast<IInfluenceUI*>(display.get())) {
    if (_initInfluenceRoutine.running()) StopCoroutine(_initInfluenceRoutine);
    _initInfluenceRoutine = StartCoroutine(InitInfluence(display));
    co_await _initInfluenceRoutine;
  }
  if (group.size() == 1) {
    const LockerItem& item = group.front();
    if (item.LockerId.empty()) {
      // Shown only: a reward the client made up has nothing to claim.
    } else if (IsBundle(group)) {
      co_await ClaimBundle(item, false);
    } else if (display) {
      co_await display->MarkAsRead(group);
    }
  } else if (display) {
    co_await display->MarkAsRead(group);
  }
  if (_cardCraftedCallback) {
    // Moved out and cleared before the call, so it runs once per dialog, after the first group
    // that gets this far, even if the callback leads back here. A moved-from std::function is not
    // guaranteed to be empty, hence the explicit null.
    std::function<void()> callback = std::move(_cardCraftedCallback);
    _cardCraftedCallback = nullptr;
    callback();
  }
  // From here a click may dismiss the reward and the next group may start, while this routine goes
  // on with the animation.
  _presenting = false;

  while (_displaySku.running()) co_await engine::NextFrame{};
  co_await _revealRoutine;
  _displaySku = StartCoroutine(CreateDetail(std::move(group)));
  co_await _displaySku;
}

// A failed claim leaves no trace here and the caller goes on. An ordinary bundle's results are
// kept until DismissReward opens them; those of the multi-colour bundle are appended as one group.
engine::Routine RewardsDialog::ClaimBundle(LockerItem item, bool multiColor) {
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  if (!inventory) co_return;
  auto claim = inventory->ClaimLockerItemAndReturnResults(item);
  co_await engine::EnumPtr(claim);
  if (claim->IsFaulted() || !claim->Result()) co_return;
  if (!multiColor) {
    _queuedBundleRewards = *claim->Result();
  } else if (!claim->Result()->Lockers.empty()) {
    _displayItems.push_back(claim->Result()->Lockers);
  }
}

engine::Routine RewardsDialog::InitInfluence(engine::Ref<BaseSkuAsset> display) {
  if (auto* ui = dynamic_cast<IInfluenceUI*>(display.get())) co_await ui->InitInfluenceUi(_influenceRect);
}

// Turns the load's outcome into dialog state. The load gets a copy of the group, so the split case
// can still move the items out of its own.
engine::Routine RewardsDialog::CreateSku(std::vector<LockerItem> group) {
  auto loaded = std::make_shared<RewardGroups::DisplayResult>();
  // Named first: g++ 12 destroys a temporary with a destructor made inside
  // a co_await expression twice (engine/routine/Routine.h).
  engine::Routine load = RewardGroups::LoadGroupDisplay(
      {DetailRoot, SummaryRoot, DetailItemLocation, _buttonAnimator, kButtonStartState, _hexBackground},
      group, loaded);
  co_await load;
  switch (loaded->outcome) {
    case RewardGroups::DisplayLoad::Shown:
      _currentSkuAsset = loaded->display;
      break;
    case RewardGroups::DisplayLoad::NoDisplay:
      Dismiss();
      break;
    case RewardGroups::DisplayLoad::Split:
      // A group of two that cannot be merged adds two groups of one at the end of the list.
      for (LockerItem& item : group) _displayItems.push_back({std::move(item)});
      _groupSplit = true;
      QueueNext();
      StartRun();
      break;
  }
}

engine::Routine RewardsDialog::AnimateRewardReveal() {
  FireTrigger(_buttonAnimator, kButtonBounceTrigger);
  _animationTriggered = true;
  engine::Ref<BaseSkuAsset> display = _currentSkuAsset;
  // Waiting is skipped when the state cannot be reached, as the wait might then not end and the
  // display would stay without clicks.
  if (CanReachState(_buttonAnimator, kButtonPopupState)) {
    co_await WaitForState(_buttonAnimator, kButtonPopupState);
    if (_buttonAnimator) {
      const engine::AnimatorStateInfo info = _buttonAnimator->GetCurrentAnimatorStateInfo(0);
      const float speed = info.speed * info.speedMultiplier;
      // A state of 1 second at speed 1 and multiplier 2 waits 1 / 2 * 0.31 = 0.155 seconds. A
      // speed of zero or less skips the wait and avoids the division.
      if (speed > 0.0f) co_await engine::Seconds{info.length / speed * kButtonRevealWaitFactor};
    }
  }
  if (display) display->SetClickHandling(true);
}

engine::Routine RewardsDialog::CreateDetail(std::vector<LockerItem> group) {
  engine::Ref<BaseSkuAsset> display = _currentSkuAsset;
  engine::Ref<engine::Camera> camera = Canvas() ? Canvas()->worldCamera() : engine::Ref<engine::Camera>();
  if (display) {
    engine::RoutineHandle adding = display->StartCoroutine(display->OnAddToInventory(camera, {}));
    co_await adding;
    // A single revealed card brings up the next group by itself, without waiting for a dismissal.
    if (group.size() == 1 && group.front().Sku.UiAsset == RewardGroups::RevealedCardAsset) QueueNext();
  }
  _displaySku = {};
}

void RewardsDialog::OnPointerClick(engine::PointerEventData& /*eventData*/) { Click(); }

void RewardsDialog::Click() {
  // While a click is on record, another one cuts the flight short: both routines are stopped
  // first, so that FillInfluence cannot dismiss a second time.
  if (_influenceRecorded) {
    if (_influenceRoutine.running()) StopCoroutine(_influenceRoutine);
    if (_startInfluenceRoutine.running()) StopCoroutine(_startInfluenceRoutine);
    _influenceRoutine = {};
    _startInfluenceRoutine = {};
    _influenceRecorded = false;
    DismissReward();
    return;
  }
  _influenceRecorded = true;
  _influenceRoutine = StartCoroutine(FillInfluence());
}

engine::Routine RewardsDialog::FillInfluence() {
  engine::Ref<BaseSkuAsset> display = _currentSkuAsset;
  if (!display) co_return;
  // A display that cannot fly is dismissed straight away by the same click.
  if (!dynamic_cast<IInfluenceMovable*>(display.get())) {
    DismissReward();
    co_return;
  }
  while (_presenting) co_await engine::NextFrame{};
  // Another group may have replaced the display during the wait, in which case there is nothing
  // left to move.
  if (display && display == _currentSkuAsset) {
    if (_particleVFX) _particleVFX->SetActive(false);
    if (auto* movable = dynamic_cast<IInfluenceMovable*>(display.get())) {
      _startInfluenceRoutine = StartCoroutine(movable->StartInfluenceMove());
      co_await _startInfluenceRoutine;
    }
    _startInfluenceRoutine = {};
    _influenceRecorded = false;
  }
  DismissReward();
}

void RewardsDialog::DismissReward() {
  if (_queuedBundleRewards) {
    // Keeping the instance is what makes TurnInRewards hold back the group queued below.
    if (_bundleRewardsDialog) _bundleDialogInst = _bundleRewardsDialog->Show(_queuedBundleRewards->Lockers);
    _queuedBundleRewards.reset();
  }
  if (_particleVFX) _particleVFX->SetActive(true);
  _animationTriggered = false;
  QueueNext();
  // An early click ends an add-to-inventory animation that is still playing.
  if (_displaySku.running()) StopCoroutine(_displaySku);
  _displaySku = {};
  // Tested after QueueNext: if that call has just queued a group, AllQueued is false and the
  // dialog stays open.
  if (_dismiss && !_presenting && AllQueued()) {
    engine::AudioMiddleware::PostEvent(DISABLE_AUDIO_LAST_REWARD,
                                       engine::Ref<engine::GameObject>(&gameObject()));
    Dismiss();
  }
}

}  // namespace Corvane
