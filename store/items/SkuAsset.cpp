#include "store/items/SkuAsset.h"

#include "engine/TypeRegistration.h"
#include "rewards/InventoryViewModel.h"

ENGINE_TYPE(Corvane::BaseSkuAsset, engine::Behaviour);
ENGINE_TYPE(Corvane::SkuAssetBase, Corvane::BaseSkuAsset);
ENGINE_TYPE(Corvane::SkuAsset, Corvane::SkuAssetBase);
ENGINE_TYPE(Corvane::SkuAggregateAsset, Corvane::SkuAssetBase);

namespace Corvane {

SkuAssetBase::SkuAssetBase() : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

SkuAssetBase::~SkuAssetBase() = default;

engine::Routine ClaimThroughInventory(std::shared_ptr<DynamicRef<InventoryViewModel>> inventory,
                                      std::vector<LockerItem> lockerItems) {
  co_await inventory->Wait();
  engine::Ref<InventoryViewModel> model = inventory->Value();
  if (!model) co_return;
  // Started on the view model itself: it goes on when the item is destroyed.
  auto claim = model->ClaimLockerItems(std::move(lockerItems));
  co_await engine::EnumPtr(claim);
}

}  // namespace Corvane
