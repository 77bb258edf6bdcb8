/*
 * Implements the shared base of the display assets and two helpers: the particle burst sized by an
 * amount, and the routine that claims locker items through the inventory view model, which
 * MarkAsRead uses by default.
 */
#include "store/items/SkuAsset.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "rewards/InventoryViewModel.h"

ENGINE_TYPE(Corvane::BaseSkuAsset, engine::Behaviour);
ENGINE_TYPE(Corvane::SkuAssetBase, Corvane::BaseSkuAsset);
ENGINE_TYPE(Corvane::SkuAsset, Corvane::SkuAssetBase);
ENGINE_TYPE(Corvane::SkuAggregateAsset, Corvane::SkuAssetBase);

namespace Corvane {

SkuAssetBase::SkuAssetBase() : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

SkuAssetBase::~SkuAssetBase() = default;

void PlayItemBurst(engine::ParticleSystem& burst, int32_t count) {
  count = std::max(count, 0);
  engine::ParticleSystem::MainModule& main = burst.main();
  main.maxParticles = count;
  // Ten particles over 2 seconds give a rate of 5 per second; a zero duration gives rate 0 instead
  // of a division by zero.
  burst.emission().rateOverTime = main.duration > 0.0f ? static_cast<float>(count) / main.duration : 0.0f;
  burst.gameObject().SetActive(true);
  burst.Play();
}

engine::Routine ClaimThroughInventory(std::shared_ptr<DynamicRef<InventoryViewModel>> inventory,
                                      std::vector<LockerItem> lockerItems) {
  co_await inventory->Wait();
  engine::Ref<InventoryViewModel> model = inventory->Value();
  // Without a view model the routine ends and nothing is claimed.
  if (!model) co_return;
  // Started on the view model itself: it goes on when the item is destroyed.
  auto claim = model->ClaimLockerItems(std::move(lockerItems));
  co_await engine::EnumPtr(claim);
}

}  // namespace Corvane

ENGINE_TYPE_INSTANTIATE(Corvane::BaseSkuAsset);
