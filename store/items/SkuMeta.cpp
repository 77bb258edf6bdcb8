/*
 * Holds the rarity rule of the unknown card and instantiates the JSON code of the records for the
 * whole program.
 */
#include "store/items/SkuMeta.h"
#include "platform/json/Json.h"

namespace Corvane {

GameConstants::Rarity UnknownCardMetaData::GetSingleRarity() const {
  // front() on an empty vector is undefined, hence the test first.
  return Rarities.empty() ? GameConstants::Rarity::Token : Rarities.front();
}

}  // namespace Corvane

// The list mirrors the extern lines of the header; a new record goes into both.
PLATFORM_JSON_INSTANTIATE(Corvane::CurrencyMetaData);
PLATFORM_JSON_INSTANTIATE(Corvane::CraftingCurrencyMetaData);
PLATFORM_JSON_INSTANTIATE(Corvane::SingleCardMetaData);
PLATFORM_JSON_INSTANTIATE(Corvane::UnknownCardMetaData);
PLATFORM_JSON_INSTANTIATE(Corvane::UnopenedPackMetaData);
PLATFORM_JSON_INSTANTIATE(Corvane::OpenedPackMetaData);
PLATFORM_JSON_INSTANTIATE(Corvane::BundleMetaData);
PLATFORM_JSON_INSTANTIATE(Corvane::InfluenceSkuMetaData);
PLATFORM_JSON_INSTANTIATE(Corvane::LeagueChestMetaData);
PLATFORM_JSON_INSTANTIATE(Corvane::WayriderSkuMetaData);
PLATFORM_JSON_INSTANTIATE(Corvane::MultiPacksItemMetaData);
