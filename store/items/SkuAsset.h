#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "common/DynamicRef.h"
#include "engine/particles/ParticleSystem.h"
#include "platform/json/Json.h"
#include "rewards/LockerItem.h"
#include "store/items/BaseSkuAsset.h"

namespace Corvane {

class InventoryViewModel;

// The default claim of a display asset: waits for the inventory view model
// and claims every item in one call, run on the view model so that it goes
// on when the item is destroyed. A failed claim is the view model's to
// report.
engine::Routine ClaimThroughInventory(std::shared_ptr<DynamicRef<InventoryViewModel>> inventory,
                                      std::vector<LockerItem> lockerItems);

// Plays an item's burst with as many particles as the amount (none for a
// negative amount), emitted evenly over the burst's duration, and shows it.
void PlayItemBurst(engine::ParticleSystem& burst, int32_t count);

// Shared state of the display assets: the inventory view model, found by
// type when the component is made.
class SkuAssetBase : public BaseSkuAsset {
 public:
  SkuAssetBase();
  ~SkuAssetBase() override;

  engine::Routine OnAddToInventory(engine::Ref<engine::Camera>, ClaimRequest) override { co_return; }
  void SetClickHandling(bool) override {}
  engine::Routine MarkAsRead(std::vector<LockerItem> lockerItems) override {
    return ClaimThroughInventory(_inventoryViewModel, std::move(lockerItems));
  }

 protected:
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;

  BOOST_DESCRIBE_CLASS(SkuAssetBase, (BaseSkuAsset), (), (), ())
};

// The base of single-item display assets.
class SkuAsset : public SkuAssetBase {
  BOOST_DESCRIBE_CLASS(SkuAsset, (SkuAssetBase), (), (), ())
};

// The base of the displays of several items shown as one.
class SkuAggregateAsset : public SkuAssetBase {
  BOOST_DESCRIBE_CLASS(SkuAggregateAsset, (SkuAssetBase), (), (), ())
};

// A display asset of meta record T: the raw meta object is read into T and
// handed to the typed SetMetaData, which kinds override (the base stores
// the record and the context).
template <class T, class Base>
class TypedSkuAsset : public Base {
 public:
  T MetaData{};
  SkuSpecification::SkuContext Context = SkuSpecification::SkuContext::Base;

  std::unique_ptr<SkuMeta> GetSkuDataInstance() const override { return std::make_unique<T>(); }
  std::unique_ptr<SkuMeta> GetSkuDataInstance(const boost::json::value& meta) const override {
    return std::make_unique<T>(ReadMeta(meta));
  }
  void SetMetaData(const boost::json::value& meta, SkuSpecification::SkuContext context) override {
    SetMetaData(ReadMeta(meta), context);
  }
  virtual void SetMetaData(T metaData, SkuSpecification::SkuContext context) {
    MetaData = std::move(metaData);
    Context = context;
  }

 private:
  // An absent meta object (null) is the empty record.
  static T ReadMeta(const boost::json::value& meta) {
    if (meta.is_null()) return T{};
    return platform::json::FromValue<T>(meta);
  }
};

template <class T>
using SkuAssetT = TypedSkuAsset<T, SkuAsset>;
template <class T>
using SkuAggregateAssetT = TypedSkuAsset<T, SkuAggregateAsset>;

}  // namespace Corvane
