#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "store/items/SkuMeta.h"

namespace Corvane {

// A bundle's items sorted into the groups its detail view shows (heroes,
// gems, gold, pack stacks, face-up and face-down cards), each in the
// bundle's order, with the face-down cards counted by rarity. An item goes
// to every group whose test it passes and to none when it passes none
// (crafting materials, unopened packs). The meta tests compare text exactly;
// a missing key or a value that is not text never matches. An item whose
// meta object does not read into its group's record throws a JsonError.
class SortedBundleSkuData {
 public:
  static constexpr const char* MetaDataTypeProperty = "Type";
  static constexpr const char* CurrencyTypeProperty = "CurrencyType";
  static constexpr const char* MultiPackAssetType = "MultiPacksItemSkuAsset";
  static constexpr const char* SingleCardAssetType = "SingleCardSkuAsset";
  static constexpr const char* UnknownCardAssetType = "UnknownCardSkuAsset";
  static constexpr const char* GemsCurrencyType = "Gems";
  static constexpr const char* GoldCurrencyType = "Gold";
  static constexpr const char* WayriderMetaDataType = "WayriderMetaData";

  // With no record every group is empty.
  explicit SortedBundleSkuData(const BundleMetaData* metaData);

  std::vector<WayriderSkuMetaData> Wayriders;
  std::vector<CurrencyMetaData> Gems;
  std::vector<CurrencyMetaData> Gold;
  std::vector<MultiPacksItemMetaData> Packs;
  std::vector<SingleCardMetaData> FaceupCards;
  std::vector<UnknownCardMetaData> UnknownCards;
  int32_t Cards = 0;
  int32_t CommonCount = 0;
  int32_t RareCount = 0;
  int32_t EpicCount = 0;
  int32_t MythicCount = 0;
};

}  // namespace Corvane
