/*
 * Puts the sprite mapped to a league chest's type into the preview image when the metadata
 * arrives.
 */
#include "store/items/LeagueChestSkuAsset.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::SkuAssetT<Corvane::LeagueChestMetaData>, Corvane::SkuAsset);
ENGINE_TYPE(Corvane::LeagueChestSkuAsset, Corvane::SkuAssetT<Corvane::LeagueChestMetaData>);

namespace Corvane {

void LeagueChestSkuAsset::SetMetaData(LeagueChestMetaData meta, SkuSpecification::SkuContext context) {
  // Must precede the lookup, which reads the chest type from MetaData.
  SkuAssetT<LeagueChestMetaData>::SetMetaData(std::move(meta), context);
  if (PreviewObject && _itemImageMap.Contains(MetaData.ChestType))
    PreviewObject->SetSprite(_itemImageMap.Find(MetaData.ChestType));
}

}  // namespace Corvane
