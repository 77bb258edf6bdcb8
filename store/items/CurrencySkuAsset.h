#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Event.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "store/items/CurrencyType.h"
#include "store/items/SkuAsset.h"
#include "store/items/SkuSpriteMap.h"

namespace Corvane {

using CurrencyTypeToTextureMap = SkuSpriteMap<CurrencyType>;
// Amount threshold to picture.
using IntegerToSpriteMap = SkuSpriteMap<int32_t>;

// An amount of game currency: the amount text and an icon that grows with
// the amount (the hero currency shows no amount and a large icon); added to
// the inventory it plays a burst of the currency's particles, as many as the
// amount. Main thread only.
class CurrencySkuAsset : public SkuAssetT<CurrencyMetaData> {
 public:
  bool _displayBaseIcon = false;
  bool _showCurrencyDisplay = false;
  bool _useLargeIcon = false;
  engine::Event<const std::string&> OnCurrencyCountSet;
  engine::Event<const engine::Ref<engine::Sprite>&> OnSmallTextureSet;
  engine::Event<const engine::Ref<engine::Sprite>&> OnLargeTextureSet;
  engine::Ref<engine::Sprite> _defaultIcon;
  CurrencyTypeToTextureMap _textureMap;
  IntegerToSpriteMap _goldIconSpriteMap;
  IntegerToSpriteMap _gemIconSpriteMap;
  IntegerToSpriteMap _aetherIconSpriteMap;
  IntegerToSpriteMap _wrBucksIconSpriteMap;
  engine::Ref<engine::ParticleSystem> _particleCoinSystem;
  engine::Ref<engine::ParticleSystem> _particleGemSystem;
  engine::Ref<engine::ParticleSystem> _particleAetherSystem;
  engine::Ref<engine::ParticleSystem> _particleWRBucksSystem;

  using SkuAssetT<CurrencyMetaData>::SetMetaData;
  void SetMetaData(CurrencyMetaData meta, SkuSpecification::SkuContext context) override;
  engine::Routine OnAddToInventory(engine::Ref<engine::Camera> assetCamera,
                                   ClaimRequest claimRequest) override;
  // The main duration of the chosen burst; 0 when none is chosen.
  float ParticleDuration() const;

  // The currency's base icon: its texture-map entry, else the default.
  engine::Ref<engine::Sprite> BaseIcon() const;
  // The icon of the first threshold at or above the amount (the largest when
  // every one is below); the base icon for an empty map; the default icon
  // for a currency without a threshold map.
  engine::Ref<engine::Sprite> AmountIcon() const;

  BOOST_DESCRIBE_CLASS(CurrencySkuAsset, (SkuAsset),
                       (_displayBaseIcon, _showCurrencyDisplay, _useLargeIcon, _defaultIcon,
                        _particleCoinSystem, _particleGemSystem, _particleAetherSystem,
                        _particleWRBucksSystem),
                       (), ())

 private:
  engine::Ref<engine::ParticleSystem> _particleSystem;
};

}  // namespace Corvane
