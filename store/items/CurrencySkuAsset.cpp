#include "store/items/CurrencySkuAsset.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(Corvane::SkuAssetT<Corvane::CurrencyMetaData>, Corvane::SkuAsset);
ENGINE_TYPE(Corvane::CurrencySkuAsset, Corvane::SkuAssetT<Corvane::CurrencyMetaData>);

namespace Corvane {

void CurrencySkuAsset::SetMetaData(CurrencyMetaData meta, SkuSpecification::SkuContext context) {
  SkuAssetT<CurrencyMetaData>::SetMetaData(std::move(meta), context);
  const bool heroCurrency = MetaData.CurrencyType == CurrencyType::WRBucks;
  OnCurrencyCountSet(heroCurrency ? std::string() : std::to_string(MetaData.Count));
  const engine::Ref<engine::Sprite> icon = _displayBaseIcon ? BaseIcon() : AmountIcon();
  if (_useLargeIcon || heroCurrency)
    OnLargeTextureSet(icon);
  else
    OnSmallTextureSet(icon);
}

engine::Ref<engine::Sprite> CurrencySkuAsset::BaseIcon() const {
  return _textureMap.Contains(MetaData.CurrencyType) ? _textureMap.Find(MetaData.CurrencyType) : _defaultIcon;
}

engine::Ref<engine::Sprite> CurrencySkuAsset::AmountIcon() const {
  const IntegerToSpriteMap* map = nullptr;
  switch (MetaData.CurrencyType) {
    case CurrencyType::Gold:
      map = &_goldIconSpriteMap;
      break;
    case CurrencyType::Gems:
      map = &_gemIconSpriteMap;
      break;
    case CurrencyType::Aether:
      map = &_aetherIconSpriteMap;
      break;
    case CurrencyType::WRBucks:
      map = &_wrBucksIconSpriteMap;
      break;
    default:
      return _defaultIcon;
  }
  if (map->empty()) return BaseIcon();
  std::vector<int32_t> thresholds(map->Keys.begin(),
                                  map->Keys.begin() + static_cast<std::ptrdiff_t>(map->size()));
  std::sort(thresholds.begin(), thresholds.end());
  auto at = std::lower_bound(thresholds.begin(), thresholds.end(), MetaData.Count);
  const int32_t chosen = at == thresholds.end() ? thresholds.back() : *at;
  return map->Find(chosen);
}

float CurrencySkuAsset::ParticleDuration() const {
  return _particleSystem ? _particleSystem->main().duration : 0.0f;
}

engine::Routine CurrencySkuAsset::OnAddToInventory(engine::Ref<engine::Camera>, ClaimRequest) {
  switch (MetaData.CurrencyType) {
    case CurrencyType::Gems:
      _particleSystem = _particleGemSystem;
      break;
    case CurrencyType::Aether:
      _particleSystem = _particleAetherSystem;
      break;
    case CurrencyType::WRBucks:
      _particleSystem = _particleWRBucksSystem;
      break;
    default:
      _particleSystem = _particleCoinSystem;
      break;
  }
  if (!_particleSystem) co_return;
  PlayItemBurst(*_particleSystem, MetaData.Count);
  const engine::ParticleSystem::MainModule& main = _particleSystem->main();
  co_await engine::Seconds{main.duration + main.startLifetime};
}

}  // namespace Corvane
