/*
 * Runs a league chest from closed model to dismissal as a chain of routines. Start launches
 * StartRoutine, which wires the card presentation and the popup, starts FetchRewards and shows the
 * chest model. A tap leads through Click and HandleClick to the cards; the end of the presentation
 * leads to Proceed and the popup, and the popup's end to CloseAndDismiss. FetchRewards fills
 * _lockerItems, which Proceed later reads to find the rewards that are not cards.
 */
#include "rewards/ChestDialog.h"

#include <algorithm>

#include "common/App.h"
#include "common/OrientationTweaker.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/ui/EventData.h"
#include "rewards/AnimatorWaits.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/MultiCardPresentationChest.h"
#include "rewards/RewardPopupController.h"
#include "store/items/SkuInfoAggregate.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::ChestDialog, CanvasDialog, engine::IPointerClickHandler);
ENGINE_TYPE(Corvane::ChestDialogVfxController, engine::Behaviour);

namespace Corvane {

namespace {
using Scripts::Rewards::SkuInfoAggregate;
}

ChestDialog::ChestDialog() : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

ChestDialog::~ChestDialog() = default;

engine::Ref<ChestDialog> ChestDialog::Show(std::string chestName) const {
  engine::Ref<ChestDialog> dialog = ShowOnAppStack(*this, true);
  // The name goes to the opened instance, not to the template, and is read when StartRoutine picks
  // the model.
  if (dialog) dialog->_chestName = std::move(chestName);
  return dialog;
}

engine::Ref<MultiCardPresentationChest> ChestDialog::CurrentPresentation() const {
  const bool portrait = Drovask::Tweaker::OrientationTweaker::ActiveOrientation() ==
                        Drovask::Tweaker::OrientationTweaker::Orientation::Portrait;
  return portrait ? _cardPresentationPortrait : _cardPresentationLandscape;
}

void ChestDialog::Start() {
  CanvasDialog::Start();
  StartCoroutine(StartRoutine());
}

void ChestDialog::OnDestroy() {
  if (_popupController) _popupController->OnFinished.RemoveAll(this);
  // Only the presentation current at the start was given a listener, but which one depended on the
  // orientation, so both are cleared. The listeners capture this and must not outlive the dialog.
  for (const auto& presentation : {_cardPresentationPortrait, _cardPresentationLandscape})
    if (presentation) presentation->OnPresentationEnded.RemoveAll(this);
  CanvasDialog::OnDestroy();
}

engine::Routine ChestDialog::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  engine::Ref<MultiCardPresentationChest> presentation = CurrentPresentation();
  if (presentation) {
    // The presentation gets its dialog and its end listener before it is activated, so it never
    // runs without them.
    presentation->_chestDialog = engine::Ref<ChestDialog>(this);
    presentation->OnPresentationEnded.Add(this, [this] { ProceedToCurrencyRewards(); });
    presentation->gameObject().SetActive(true);
  }
  // Started but not awaited: the closed chest shows while the lockers are still being fetched.
  StartCoroutine(FetchRewards());
  engine::Ref<engine::GameObject> model = ChestModel(_chestName);
  if (!model) model = ChestModel(DefaultChestName);
  if (model) {
    model->SetActive(true);
    _chestAnimator = model->GetComponentInChildren<engine::Animator>(true);
  }
  FireTrigger(_chestAnimator, NextTrigger);
  if (_popupController) _popupController->OnFinished.Add(this, [this] { CloseAndDismiss(); });
}

engine::Routine ChestDialog::FetchRewards() {
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  if (!inventory) {
    CloseAndDismiss();
    co_return;
  }
  auto listing = inventory->GetLockerItems(GameConstants::LockerType::OpenedLeagueChest);
  co_await engine::EnumPtr(listing);
  // A failed task is ruled out before its result is looked at. Failure, no result and an empty
  // list all end the same way.
  if (listing->IsFaulted() || !listing->Result() || listing->Result()->empty()) {
    CloseAndDismiss();
    co_return;
  }
  _lockerItems = *listing->Result();
  std::vector<std::shared_ptr<RewardContext>> cards;
  // Summed in 64 bits and clamped to 0..INT32_MAX before narrowing, so a large total stops at the
  // maximum instead of wrapping. Two cards of 7 give 14.
  int64_t influence = 0;
  for (const LockerItem& item : _lockerItems) {
    if (item.Sku.UiAsset != SingleCardSkuAssetName) continue;
    cards.push_back(std::make_shared<RewardContext>(
        SkuInfoAggregate::GetStringPropertyFromMeta("Id", &item.Sku, ""), 0, "", 0));
    influence += SkuInfoAggregate::GetIntPropertyFromMeta("Influence", &item.Sku, 0);
  }
  // Set even when no card was found: a chest of gold alone gives an empty list, which differs from
  // the unset value before the fetch.
  _cardData = std::move(cards);
  if (engine::Ref<MultiCardPresentationChest> presentation = CurrentPresentation())
    presentation->SetInfluence(static_cast<int32_t>(std::clamp<int64_t>(influence, 0, INT32_MAX)));
  // Only cards are claimed here. The other lockers are handed to the popup by Proceed.
  for (const LockerItem& item : _lockerItems)
    if (item.Sku.UiAsset == SingleCardSkuAssetName) inventory->ClaimLockerItem(item);
}

engine::Ref<engine::GameObject> ChestDialog::ChestModel(const std::string& name) const {
  // The lists are paired by index, so only the common length is searched: three names and two
  // models give two pairs. A matching name whose model is unset is passed over.
  const std::size_t count = std::min(_chestNames.size(), _chestModels.size());
  for (std::size_t i = 0; i < count; ++i)
    if (_chestNames[i] == name && _chestModels[i]) return _chestModels[i];
  return {};
}

void ChestDialog::OnPointerClick(engine::PointerEventData& eventData) {
  eventData.Use();
  Click();
}

void ChestDialog::Click() {
  // One click routine for the dialog's life: later taps go to the cards.
  if (_handleClickCoroutine.running() || _handleClickCoroutine.done()) return;
  _handleClickCoroutine = StartCoroutine(HandleClick());
}

engine::Routine ChestDialog::HandleClick() {
  if (_chestOpened || !_chestAnimator) co_return;
  // A tap during the chest's entrance is kept until the chest rests, and only then counts as
  // opening it.
  co_await WaitForState(_chestAnimator, ClosedIdleState);
  _chestOpened = true;
  if (engine::Ref<MultiCardPresentationChest> presentation = CurrentPresentation())
    presentation->OpenChestPack();
  FireTrigger(_chestAnimator, NextTrigger);
}

bool ChestDialog::IsState(const std::string& stateName) const {
  return _chestAnimator && _chestAnimator->currentStateName(0) == stateName;
}

void ChestDialog::ProceedToCurrencyRewards() { StartCoroutine(Proceed()); }

engine::Routine ChestDialog::Proceed() {
  std::vector<LockerItem> others;
  for (const LockerItem& item : _lockerItems)
    if (item.Sku.UiAsset != SingleCardSkuAssetName) others.push_back(item);
  // CardsDismissing turns true again when the flight has ended, so this loop holds the popup back
  // until the cards are gone.
  engine::Ref<MultiCardPresentationChest> presentation = CurrentPresentation();
  while (presentation && !presentation->CardsDismissing()) co_await engine::NextFrame{};
  if (!_popupController) {
    CloseAndDismiss();
    co_return;
  }
  // The popup is activated before its routine starts, as the routine runs on the popup and not on
  // this dialog.
  _popupController->gameObject().SetActive(true);
  _popupController->StartCoroutine(_popupController->BeginRewardsSequence(std::move(others)));
}

void ChestDialog::CloseAndDismiss() {
  // A failed fetch, a missing popup and the popup's end all come here; the flag lets only the
  // first start the closing.
  if (_closing) return;
  _closing = true;
  StartCoroutine(CloseAndDismissRoutine());
}

engine::Routine ChestDialog::CloseAndDismissRoutine() {
  FireTrigger(_chestAnimator, CloseTrigger);
  // Dismiss waits for the closing state to end, so the animation is not cut off.
  co_await WaitForStateEnd(_chestAnimator, CloseState);
  Dismiss();
}

void ChestDialogVfxController::PlayExplosion() {
  if (_explosionParticleSystem) _explosionParticleSystem->Play();
}

void ChestDialogVfxController::PlayImpact() {
  if (_impactParticleSystem) _impactParticleSystem->Play();
}

}  // namespace Corvane
