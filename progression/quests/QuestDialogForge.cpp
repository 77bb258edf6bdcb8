// The forge bar of the quest dialog: the active forge item with its goal and
// progress, the invitation to pick one, the completed item and its turn-in.
#include <cmath>
#include <limits>

#include "app/Localization.h"
#include "app/PlayerPreferences.h"
#include "common/App.h"
#include "common/Format.h"
#include "common/SceneOverrides.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioMiddleware.h"
#include "progression/quests/ForgeViewModel.h"
#include "progression/quests/ProgressFills.h"
#include "progression/quests/QuestDialog.h"
#include "progression/quests/QuestTile.h"
#include "progression/quests/ViewParts.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/RewardsDialog.h"
#include "store/items/BaseSkuAsset.h"
#include "store/items/SkuAsset.h"
#include "store/items/SkuLoader.h"

namespace Corvane {

using ViewParts::SetShown;

namespace {

using Context = SkuSpecification::SkuContext;

// Goes from the last child to the first, so the remaining indices stay valid even if a destroyed
// child leaves the slot at once: three children are visited as 2, 1, 0. A slot that is not set is
// ignored.
void Empty(const engine::Ref<engine::Transform>& slot) {
  if (!slot) return;
  for (int32_t i = slot->childCount() - 1; i >= 0; --i)
    engine::Destroy(engine::Ref<engine::GameObject>(&slot->GetChild(i).gameObject()));
}
// Wide enough that the step before a hostile progress of INT32_MIN is still a number.
std::string ProgressText(int64_t progress, int64_t goal) {
  return std::to_string(progress) + "/" + std::to_string(goal);
}

}  // namespace

// The look before the first forge answer: neither the invitation nor the progress is shown, so the
// bar claims nothing it would have to take back.
void QuestDialog::ShowForgeLoading() {
  SetShown(_forgeSelect, false);
  if (_forgeSelectText) _forgeSelectText->gameObject().SetActive(false);
  Empty(_completeForgeSlot);
  SetShown(_completeForgeSlot, false);
  SetShown(_forgeProgress, false);
}

void QuestDialog::UpdateForge() {
  // Set even when no routine can start now. A running refresh sees the flag in its loop, and one
  // started during a reward flow ends at once and leaves the flag set for the update after the
  // flow.
  _shouldUpdateForge = true;
  if (isActiveAndEnabled() && !_forgeRoutine.running()) _forgeRoutine = StartCoroutine(ForgeRefresh());
}

void QuestDialog::SetTextIfChanged(const engine::Ref<engine::TextGraphic>& text, const std::string& value) {
  if (text && text->text() != value) text->SetText(value);
}

engine::Routine QuestDialog::ForgeRefresh() {
  // An invalidation during a refresh asks for one more, run right after it.
  while (_shouldUpdateForge && !InRewardsFlow) {
    // Cleared before the refresh, not after it. An UpdateForge call during the wait sets it again
    // and the loop goes round once more; clearing it afterwards would lose that request.
    _shouldUpdateForge = false;
    co_await ForgeRefreshOnce();
  }
}

// Picks one of three states from the answer: a waiting locker item is presented as complete, a
// single active option is shown with its progress, and anything else shows the invitation. Two
// options give the invitation even if one of them is active.
engine::Routine QuestDialog::ForgeRefreshOnce() {
  co_await engine::NextFrame{};
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await _forgeViewModel->Wait();
  auto forge = _forgeViewModel->Value()->GetForgeOptions();
  co_await engine::EnumPtr(forge);
  if (forge->IsFaulted()) {
    // The bar keeps what it showed; the error reaches whoever waits for this refresh.
    _forgeRewards.clear();
    co_return;
  }
  // A local copy, since the option reference below points into it and is used again after a wait.
  const ForgeResponse response = forge->Result();
  _cachedRewardAssetType = PlayerPreferences::GetString(CachedForgeItemTypeKey, "");
  _forgeRewards.clear();
  if (!response.ForgeLocker.empty()) {
    _forgeRewards = response.ForgeLocker;
    // Presents the item once. While the presentation runs or its item is still placed, a further
    // refresh must not start another, which would empty the slot and load the item again.
    if (!_completeRoutine.running() && !_activeSku) {
      _completeRoutine = StartCoroutine(CompletedItemPresentation());
      while (_completeRoutine.running()) co_await engine::NextFrame{};
    }
  } else if (response.ForgeOptions.size() == 1 && response.ForgeOptions.front().Active) {
    const ForgeOptionResponse& option = response.ForgeOptions.front();
    // The asset type is stored while the item is still being forged, because the completed answer
    // is read from its locker item instead of the option. CompletedItemPresentation uses the
    // stored type to decide how a card is shown, also after a restart.
    if (_cachedRewardAssetType.empty() || _cachedRewardAssetType != option.Sku.UiAsset) {
      _cachedRewardAssetType = option.Sku.UiAsset;
      PlayerPreferences::SetString(CachedForgeItemTypeKey, _cachedRewardAssetType);
    }
    // Not awaited, so the bar moves while the item itself may still be loading.
    StartCoroutine(ForgeProgressAnimation(option));
    // With the same item only the data is replaced. The placed item stays, which saves emptying
    // the slot and loading it again for each step of progress.
    if (_activeItem && _activeItem->Sku.Id == option.Sku.Id) {
      _activeItem = option;
    } else {
      co_await ShowActiveItem(option);
      _activeItem = option;
    }
  } else {
    co_await ShowActiveItem(std::nullopt);
    _activeItem.reset();
  }
  // No claims while a completed forge item waits to be turned in.
  for (const engine::Ref<Quest>& tile : _quests)
    if (tile) tile->SetAllowClick(_forgeRewards.empty());
  if (_scrollRect) _scrollRect->SetEnabled(true);
}

// Resets the bar for either outcome: no item leaves the invitation, an item shows the progress and
// fills the active slot. Both slots are emptied before the load, so an earlier item does not stay
// next to the new one.
engine::Routine QuestDialog::ShowActiveItem(std::optional<ForgeOptionResponse> item) {
  for (const auto* effect : {&_forgeIconFill, &_forgeItemBurst, &_forgeItemCollect, &_forgeItemPowerUp})
    SetShown(*effect, false);
  SetShown(_forgeCompleteBlocker, false);
  SetShown(_forgeSelect, !item);
  if (_forgeSelectText) _forgeSelectText->gameObject().SetActive(!item);
  Empty(_activeForgeSlot);
  Empty(_completeForgeSlot);
  SetShown(_completeForgeSlot, item.has_value());
  SetShown(_forgeProgress, item.has_value());
  if (item && _activeForgeSlot) {
    co_await SkuLoader::InstantiateSkuItemRoutine(
        item->Sku, _activeForgeSlot,
        Tolvar::SceneOverrides::IsLandscapeMode() ? Context::Forge : Context::ActiveForgePortrait);
  }
}

// The fill, the animator and the pitch of the loop sound are written together here so that they
// stay in step.
void QuestDialog::WriteForgeFill(float fill) {
  if (_forgeProgressFill) _forgeProgressFill->SetFillAmount(fill);
  if (_forgeProgressAnimator) _forgeProgressAnimator->SetFloat("Progress", fill);
  engine::AudioMiddleware::SetRTPCValue(PitchParameter, fill, engine::Ref<engine::GameObject>(&gameObject()));
}

engine::Routine QuestDialog::ForgeProgressAnimation(std::optional<ForgeOptionResponse> item) {
  SetShown(_forgeProgress, item.has_value());
  if (!item) {
    SetTextIfChanged(_forgeProgressText, "");
    SetTextIfChanged(_forgeGoalDescriptionText, "");
    co_return;
  }
  const float end = ProgressFills::Fill(item->Progress, item->Goal);
  // A goal of 1 has its own text, without a number in it.
  SetTextIfChanged(_forgeGoalDescriptionText,
                   item->Goal == 1
                       ? Localization::GetLocalizedString("completeOneChallenge")
                       : Format(Localization::GetLocalizedString("completeXChallenges"), item->Goal));
  const float current = _forgeProgressFill ? _forgeProgressFill->fillAmount() : 0.0f;
  // True for any rise, however small, so only an upward change is animated. A bar at 0.4 with a
  // target of 0.6 moves; one left at 0.9 by an earlier item with a target of 0.2 is set at once.
  if (end - current >= std::numeric_limits<float>::denorm_min()) {
    // While the bar moves the text is one step behind: progress 3 of 5 reads "2/5" first and "3/5"
    // once the bar has arrived.
    SetTextIfChanged(_forgeProgressText, ProgressText(int64_t{item->Progress} - 1, item->Goal));
    co_await BarAnimation(end);
    SetTextIfChanged(_forgeProgressText, ProgressText(item->Progress, item->Goal));
  } else {
    SetTextIfChanged(_forgeProgressText, ProgressText(item->Progress, item->Goal));
    WriteForgeFill(end);
  }
  co_await engine::Seconds{0.5f};
}

engine::Routine QuestDialog::BarAnimation(float target) {
  const float start = _forgeProgressFill ? _forgeProgressFill->fillAmount() : 0.0f;
  if (_forgeProgressAnimator) _forgeProgressAnimator->gameObject().SetActive(true);
  const engine::Ref<engine::GameObject> self(&gameObject());
  engine::AudioMiddleware::PostEvent(LoopPlay, self);
  const float begin = engine::Time::time;
  while (engine::Time::time - begin < _forgeProgessDuration) {
    // Moves in a straight line from the fill found at the start: from 0.2 to 0.8, a time share of
    // 0.5 gives 0.5.
    WriteForgeFill(start +
                   (target - start) * ProgressFills::Fill(engine::Time::time - begin, _forgeProgessDuration));
    co_await engine::NextFrame{};
  }
  // The last frame inside the loop usually falls short of the end, so the exact target is written
  // here. With a duration of zero this is the only write.
  WriteForgeFill(target);
  engine::AudioMiddleware::PostEvent(LoopStop, self);
}

void QuestDialog::CompleteItem() {
  if (!_completeRoutine.running()) _completeRoutine = StartCoroutine(CompletedItemPresentation());
}

// Fills the bar to its end, clears the progress display and places the finished item in the
// complete slot, ready for TurnInItem. ForgeRefreshOnce waits for this routine, so the refresh
// ends only after the item is placed.
engine::Routine QuestDialog::CompletedItemPresentation() {
  if (_scrollRect) {
    _scrollRect->SetVerticalNormalizedPosition(1.0f);
    _scrollRect->vertical = false;
  }
  SetShown(_forgeProgress, true);
  // The bar is animated only if an active item was on show. When the dialog opens with the item
  // already complete, the active slot is empty and the bar is set to full at once.
  const bool placed = _activeForgeSlot && _activeForgeSlot->childCount() > 0;
  if (placed && _forgeProgressFill && _forgeProgressFill->fillAmount() < 1.0f) {
    co_await BarAnimation(1.0f);
    // _activeItem still holds the last progress fetched, say 4 of 5, so the goal is written on
    // both sides and the text reads "5/5".
    if (_activeItem) SetTextIfChanged(_forgeProgressText, ProgressText(_activeItem->Goal, _activeItem->Goal));
    co_await engine::Seconds{0.5f};
  } else {
    WriteForgeFill(1.0f);
  }
  SetTextIfChanged(_forgeProgressText, "");
  SetTextIfChanged(_forgeGoalDescriptionText, "");
  SetShown(_forgeItemBurst, false);
  SetShown(_forgeIconFill, true);
  SetShown(_forgeItemCollect, false);
  SetShown(_forgeItemPowerUp, false);
  SetShown(_forgeCompleteBlocker, true);
  SetShown(_forgeSelect, true);
  if (_forgeSelectText) _forgeSelectText->gameObject().SetActive(false);
  Empty(_activeForgeSlot);
  Empty(_completeForgeSlot);
  SetShown(_completeForgeSlot, true);
  // Without a reward or a slot _activeSku stays empty, and TurnInItem then does nothing.
  if (_forgeRewards.empty() || !_completeForgeSlot) co_return;

  SkuDescriptor reward = _forgeRewards.front().Sku;
  Context context =
      Tolvar::SceneOverrides::IsLandscapeMode() ? Context::Reward : Context::CompletedForgePortrait;
  // A forged card is shown face up whichever asset its locker item names.
  if (_cachedRewardAssetType == "SingleCardSkuAsset") {
    reward.UiAsset = "RevealedCardRewardFaceUp";
    context = Context::Base;
  } else if (reward.UiAsset == "SingleCardSkuAsset") {
    reward.UiAsset = "RevealedCardSkuAsset";
    context = Context::Base;
  }
  auto load = SkuLoader::InstantiateSkuItem(reward, _completeForgeSlot, context);
  co_await engine::EnumPtr(load);
  _activeSku = load->Result();
  if (_activeSku) {
    // The item leaves the slot for the canvas, so emptying the slot no longer removes it.
    // TurnInSequence destroys it itself for that reason.
    _activeSku->transform().SetParent(Canvas() ? &Canvas()->transform() : &transform(), true);
    // Clicks on the item stay off until the turn-in switches them on.
    _activeSku->SetClickHandling(false);
  }
  co_await engine::Seconds{_burstDelay};
  SetShown(_forgeItemCollect, true);
}

void QuestDialog::TurnInItem() {
  // Nothing happens before the item has been placed, nor on a second tap while a turn-in or a
  // quest reward sequence is running.
  if (!_activeSku || InRewardsFlow) return;
  StartCoroutine(TurnInSequence());
}

// Turns in the placed item: plays the effects, hands over the reward, shows any influence lockers,
// then removes the item and asks for a new forge state. InRewardsFlow stays set until the item is
// gone, which keeps the dialog open and the bar from refreshing underneath.
engine::Routine QuestDialog::TurnInSequence() {
  InRewardsFlow = true;
  SetShown(_forgeItemCollect, false);
  SetShown(_forgeItemPowerUp, true);
  SetShown(_forgeCompleteBlocker, false);
  co_await _inventoryViewModel->Wait();
  engine::Ref<SkuAsset> item = _activeSku;
  if (item) item->SetClickHandling(true);
  co_await engine::Seconds{_collectDelay};
  SetShown(_forgeItemPowerUp, false);
  SetShown(_forgeItemBurst, true);
  // The cast gives null both for an item without influence display and for a missing item, so
  // either one skips this step.
  if (auto* influence = dynamic_cast<IInfluenceUI*>(item.get()))
    co_await influence->InitInfluenceUi(_influenceRefRect);
  if (!_forgeRewards.empty()) {
    // A copy, because a forge refresh already under way can clear _forgeRewards while this routine
    // is suspended.
    const LockerItem locker = _forgeRewards.front();
    const std::string& asset = locker.Sku.UiAsset;
    if (item && (asset == "RevealedCardSkuAsset" || asset == "RevealedCardRewardFaceUp")) {
      auto claim = _inventoryViewModel->Value()->ClaimLockerItem(locker);
      co_await item->OnAddToInventory(Cam, engine::EnumPtr(claim));
    } else if (_rewardsDialog) {
      engine::Ref<RewardsDialog> dialog =
          _rewardsDialog->Show({locker}, GameConstants::RewardSource::None, {});
      while (dialog) co_await engine::NextFrame{};
    }
  }
  CollectLockerItemsAwarded();
  if (item) engine::Destroy(engine::Ref<engine::GameObject>(&item->gameObject()));
  // _activeSku and InRewardsFlow are reset before the invalidation. A refresh that follows it
  // would do nothing with the flag still set, and would not present another completed item while
  // _activeSku is set.
  _activeSku = {};
  InRewardsFlow = false;
  if (engine::Ref<ForgeViewModel> forge = _forgeViewModel->Value()) forge->InvalidateActiveForgeItem();
}

// Shows the influence lockers together in one dialog and does not wait for it, so the turn-in goes
// on to its last steps while that dialog is open. Without a view model, items or a dialog template
// there is nothing to show.
void QuestDialog::CollectLockerItemsAwarded() {
  engine::Ref<InfluenceViewModel> influence = _influenceViewModel->Value();
  if (!influence || !influence->HasLockerItems() || !_rewardsDialog) return;
  _rewardsDialog->Show(influence->GetLockerItems(), GameConstants::RewardSource::Quest, {});
}

}  // namespace Corvane
