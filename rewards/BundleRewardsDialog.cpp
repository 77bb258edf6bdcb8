#include "rewards/BundleRewardsDialog.h"

#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "platform/json/Json.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/MultiCardPresentationDialog.h"
#include "rewards/RewardsDialog.h"
#include "store/items/SkuInfoAggregate.h"
#include "store/items/SkuMeta.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::BundleRewardsDialog, CanvasDialog);

namespace Corvane {

namespace {

using Scripts::Rewards::SkuInfoAggregate;

bool IsHero(const LockerItem& item) {
  return SkuInfoAggregate::GetStringPropertyFromMeta("Type", &item.Sku, "") ==
         BundleRewardsDialog::HeroMetaType;
}

template <class D>
engine::Routine WhileExists(engine::Ref<D> dialog) {
  while (dialog) co_await engine::NextFrame{};
}

}  // namespace

BundleRewardsDialog::BundleRewardsDialog()
    : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()),
      _influenceViewModel(DynamicRef<>::SearchByType<InfluenceViewModel>()) {}

BundleRewardsDialog::~BundleRewardsDialog() = default;

engine::Ref<BundleRewardsDialog> BundleRewardsDialog::Show(std::vector<LockerItem> lockerItems) const {
  engine::Ref<BundleRewardsDialog> dialog = ShowOnAppStack(*this, true);
  if (dialog) dialog->_lockerItems = std::move(lockerItems);
  return dialog;
}

void BundleRewardsDialog::Start() {
  CanvasDialog::Start();
  StartCoroutine(RunRewards());
}

engine::Routine BundleRewardsDialog::RunRewards() {
  co_await _influenceViewModel->Wait();
  std::vector<LockerItem> heroes;
  for (const LockerItem& item : _lockerItems)
    if (IsHero(item)) heroes.push_back(item);
  const bool heroesShown = !heroes.empty() && _rewardsDialog;
  if (heroesShown)
    co_await WhileExists(_rewardsDialog->Show(std::move(heroes), GameConstants::RewardSource::None, nullptr));

  auto failed = std::make_shared<bool>(false);
  co_await RunCardPresentation(failed);
  if (*failed) {
    Dismiss();
    co_return;
  }
  // The heroes and the face-down cards were claimed above; a second claim of
  // a locker is refused by the gateway and would take the rest down with it.
  std::vector<LockerItem> rest;
  for (const LockerItem& item : _lockerItems)
    if ((!heroesShown || !IsHero(item)) && item.Sku.UiAsset != FaceDownCardAsset) rest.push_back(item);
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  if (inventory && !rest.empty()) {
    auto claim = inventory->ClaimLockerItems(std::move(rest));
    co_await engine::EnumPtr(claim);
  }
  if (engine::Ref<InfluenceViewModel> influence = _influenceViewModel->Value()) {
    influence->InvalidateInfluence();
    auto state = influence->GetCurrentInfluence();
    co_await engine::EnumPtr(state);
    if (influence && influence->HasLockerItems()) influence->ShowRewards(influence->GetLockerItems());
  }
  Dismiss();
}

engine::Routine BundleRewardsDialog::RunCardPresentation(std::shared_ptr<bool> failed) {
  std::vector<LockerItem> cards;
  for (const LockerItem& item : _lockerItems)
    if (item.Sku.UiAsset == FaceDownCardAsset) cards.push_back(item);
  if (cards.empty()) co_return;
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  if (!inventory) {
    *failed = true;
    co_return;
  }
  auto claim = inventory->ClaimLockerItemsAndReturnResults(cards);
  co_await engine::EnumPtr(claim);
  if (claim->IsFaulted() || !claim->Result()) {
    *failed = true;
    co_return;
  }
  // A copy: the claim's result is a temporary.
  const std::vector<boost::json::value> granted = claim->Result()->MetaData;
  std::vector<std::shared_ptr<RewardContext>> faceDown;
  for (const boost::json::value& meta : granted) {
    try {
      const auto card = platform::json::FromValue<SingleCardMetaData>(meta);
      faceDown.push_back(std::make_shared<RewardContext>(card.Id, 0, card.VariationId, card.Influence));
    } catch (const std::exception& e) {
      Tolvar::Log::Warn("Rewards", std::string("A granted card record is unreadable: ") + e.what());
    }
  }
  if (_cardPresentationDialog) co_await WhileExists(_cardPresentationDialog->Show(std::move(faceDown), {}));
}

}  // namespace Corvane
