/*
 * Sorts a bundle's descriptors into typed lists in one pass, then derives the card total and the
 * rarity counts from the finished lists. The constructor drives it all: MetaTextIs or the UiAsset
 * name selects a group, and ReadMeta turns the item's MetaData into that group's record.
 */
#include "store/items/SortedBundleSkuData.h"

#include <string_view>

#include "platform/json/Json.h"

namespace Corvane {

namespace {

bool MetaTextIs(const SkuDescriptor& sku, std::string_view key, std::string_view value) {
  const boost::json::object* meta = sku.MetaData.if_object();
  if (!meta) return false;
  auto it = meta->find(key);
  if (it == meta->end()) return false;
  const boost::json::string* text = it->value().if_string();
  return text && *text == value;
}

// Null meta gives a default record, so an item chosen by its UiAsset still counts without
// MetaData.
template <class T>
T ReadMeta(const SkuDescriptor& sku) {
  return sku.MetaData.is_null() ? T{} : platform::json::FromValue<T>(sku.MetaData);
}

}  // namespace

SortedBundleSkuData::SortedBundleSkuData(const BundleMetaData* metaData) {
  if (!metaData) return;
  for (const SkuDescriptor& sku : metaData->Skus) {
    if (MetaTextIs(sku, MetaDataTypeProperty, WayriderMetaDataType))
      Wayriders.push_back(ReadMeta<WayriderSkuMetaData>(sku));
    if (MetaTextIs(sku, CurrencyTypeProperty, GemsCurrencyType))
      Gems.push_back(ReadMeta<CurrencyMetaData>(sku));
    if (MetaTextIs(sku, CurrencyTypeProperty, GoldCurrencyType))
      Gold.push_back(ReadMeta<CurrencyMetaData>(sku));
    if (sku.UiAsset == MultiPackAssetType) Packs.push_back(ReadMeta<MultiPacksItemMetaData>(sku));
    if (sku.UiAsset == SingleCardAssetType) FaceupCards.push_back(ReadMeta<SingleCardMetaData>(sku));
    if (sku.UiAsset == UnknownCardAssetType) UnknownCards.push_back(ReadMeta<UnknownCardMetaData>(sku));
  }
  // Face-up and face-down cards both count: 2 and 3 give 5.
  Cards = static_cast<int32_t>(FaceupCards.size() + UnknownCards.size());
  for (const UnknownCardMetaData& card : UnknownCards) {
    // A card whose single rarity is none of these four is in UnknownCards and Cards but in no
    // count, so the counts can sum to less.
    switch (card.GetSingleRarity()) {
      case GameConstants::Rarity::Common:
        ++CommonCount;
        break;
      case GameConstants::Rarity::Rare:
        ++RareCount;
        break;
      case GameConstants::Rarity::Epic:
        ++EpicCount;
        break;
      case GameConstants::Rarity::Mythic:
        ++MythicCount;
        break;
      default:
        break;
    }
  }
}

}  // namespace Corvane
