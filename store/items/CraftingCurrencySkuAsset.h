#pragma once

#include <cstdint>
#include <memory>

#include <boost/describe/class.hpp>

#include "collection/CraftingInfo.h"
#include "common/DynamicRef.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "store/items/SkuAsset.h"
#include "store/items/SkuInfoAggregate.h"

namespace Corvane {

class CraftingViewModel;
class RewardCurrencyDisplay;

namespace CraftingItemUi {

// The parts of a crafting-material display that its build fills.
struct Parts {
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Image> iconImage;  // may be absent
  engine::Ref<engine::TextGraphic> nameText;
  engine::Ref<engine::TextGraphic> countText;
};

// Hides the parts until the display is built.
void Hide(const Parts& parts);
// Loads the material's icon from the bundle "crafting" and shows it with the
// material's name and the amount; leaves everything hidden when the icon is
// missing (also when the bundle is not open).
engine::Routine Build(Parts parts, CraftingCurrency currency, int32_t count);

}  // namespace CraftingItemUi

// One crafting-material item: icon, name and amount, built when the asset
// is shown. Main thread only.
class CraftingCurrencySkuAsset : public SkuAssetT<CraftingCurrencyMetaData> {
 public:
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::TextGraphic> _nameText;   // may be absent
  engine::Ref<engine::TextGraphic> _countText;  // may be absent

  using SkuAssetT<CraftingCurrencyMetaData>::SetMetaData;
  void SetMetaData(CraftingCurrencyMetaData meta, SkuSpecification::SkuContext context) override;

  BOOST_DESCRIBE_CLASS(CraftingCurrencySkuAsset, (SkuAsset), (_image, _nameText, _countText), (), ())

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  bool _invalidated = false;
};

// Several items of one material shown as one, with the merged amount; added
// to the inventory it drops the cached crafting information, plays the
// material's burst and runs the material's balance up by the merged amount
// (shown unfilled when the balance would start below zero). Main thread
// only.
class SingleCraftingCurrencySkuAggregateAsset
    : public SkuAggregateAssetT<Scripts::Rewards::CraftingCurrencySku::CraftingCurrencyMetaAggregate> {
 public:
  using Meta = Scripts::Rewards::CraftingCurrencySku::CraftingCurrencyMetaAggregate;

  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::TextGraphic> _nameText;
  engine::Ref<engine::TextGraphic> _countText;
  engine::Ref<engine::ParticleSystem> _particleVexilSystem;  // may be absent
  engine::Ref<RewardCurrencyDisplay> _currencyDisplay;       // optional

  SingleCraftingCurrencySkuAggregateAsset();
  using SkuAggregateAssetT<Meta>::SetMetaData;
  void SetMetaData(Meta meta, SkuSpecification::SkuContext context) override;
  engine::Routine OnAddToInventory(engine::Ref<engine::Camera> assetCamera,
                                   ClaimRequest claimRequest) override;
  float ParticleDuration() const;

  BOOST_DESCRIBE_CLASS(SingleCraftingCurrencySkuAggregateAsset, (SkuAggregateAsset),
                       (_image, _iconImage, _nameText, _countText, _particleVexilSystem, _currencyDisplay),
                       (), ())

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  std::shared_ptr<DynamicRef<CraftingViewModel>> _craftingViewModel;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  bool _invalidated = false;
};

// Items of several materials shown as one, with the merged amount; its name
// stays hidden. Added to the inventory it runs one balance display per
// material 0 to 5. Main thread only.
class MultiCraftingCurrencySkuAggregateAsset
    : public SkuAggregateAssetT<Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate> {
 public:
  using Meta = Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate;

  engine::Ref<engine::ParticleSystem> _particleAetherSystem;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::TextGraphic> _nameText;
  engine::Ref<engine::TextGraphic> _countText;
  engine::Ref<RewardCurrencyDisplay> _currencyDisplay_CC0, _currencyDisplay_CC1, _currencyDisplay_CC2,
      _currencyDisplay_CC3, _currencyDisplay_CC4, _currencyDisplay_CC5;

  MultiCraftingCurrencySkuAggregateAsset();
  using SkuAggregateAssetT<Meta>::SetMetaData;
  void SetMetaData(Meta meta, SkuSpecification::SkuContext context) override;
  engine::Routine OnAddToInventory(engine::Ref<engine::Camera> assetCamera,
                                   ClaimRequest claimRequest) override;
  float ParticleDuration() const;

  BOOST_DESCRIBE_CLASS(MultiCraftingCurrencySkuAggregateAsset, (SkuAggregateAsset),
                       (_particleAetherSystem, _image, _nameText, _countText, _currencyDisplay_CC0,
                        _currencyDisplay_CC1, _currencyDisplay_CC2, _currencyDisplay_CC3,
                        _currencyDisplay_CC4, _currencyDisplay_CC5),
                       (), ())

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  engine::Routine BuildUi();

  std::shared_ptr<DynamicRef<CraftingViewModel>> _craftingViewModel;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  bool _invalidated = false;
  // The UI was built before the first Start, which then leaves it shown.
  bool _built = false;
};

}  // namespace Corvane
