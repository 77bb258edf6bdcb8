#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/Event.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "net/CurrencyType.h"
#include "progression/quests/ForgeResponse.h"
#include "store/items/SkuAsset.h"
#include "store/items/SkuSpriteMap.h"

namespace engine {
class Image;
}

namespace Corvane {

class ForgeViewModel;
class RewardCurrencyDisplay;

using CurrencyTypeToTextureMap = SkuSpriteMap<CurrencyType>;
// Amount threshold to picture.
using IntegerToSpriteMap = SkuSpriteMap<int32_t>;

// An amount of game currency: the amount text and an icon that grows with
// the amount (the hero currency shows no amount and a large icon); added to
// the inventory it plays a burst of the currency's particles, as many as the
// amount and, with a balance display, runs the player's balance from the
// old value to the new one (the forge's progress for Aether, whose claim may
// complete the forge). A balance that would start below zero is shown but
// never filled. Main thread only.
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
  engine::Ref<engine::Image> _descriptionText;          // shown for hero currency rewards
  engine::Ref<RewardCurrencyDisplay> _currencyDisplay;  // optional
  std::string _wrRewardSfxEvent;                        // sound of a hero currency reward

  CurrencySkuAsset();
  using SkuAssetT<CurrencyMetaData>::SetMetaData;
  void SetMetaData(CurrencyMetaData meta, SkuSpecification::SkuContext context) override;
  engine::Routine OnAddToInventory(engine::Ref<engine::Camera> assetCamera,
                                   ClaimRequest claimRequest) override;
  // For Aether, notes the forge before the claim, then claims.
  engine::Routine MarkAsRead(std::vector<LockerItem> lockerItems) override;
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
                        _particleWRBucksSystem, _descriptionText, _currencyDisplay, _wrRewardSfxEvent),
                       (), ())

 private:
  engine::Routine RunBalanceDisplay();

  std::shared_ptr<DynamicRef<ForgeViewModel>> _forgeViewModel;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  // The forge's first option before an Aether claim.
  std::optional<ForgeOptionResponse> _preTurnInForgeProgress;
};

}  // namespace Corvane
