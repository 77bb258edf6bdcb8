#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/GameConstants.h"
#include "net/CurrencyType.h"
#include "platform/json/JsonSpec.h"
#include "store/items/SkuInfo.h"

namespace Corvane {

// The store's catalogue as the gateway sends it: named sections in display
// order, each a list of rows of offers. Members are read in any case.
struct StoreSku {
  std::string ID;           // offer id: sent back to buy it; the unit of the new-content hash
  std::string TextureName;  // sale-type picture of the tile
  std::string SaleText;     // localisation key; "_Plural" appended for SaleCount 2 or more
  std::optional<GameConstants::Rarity> Rarity;  // tile background; none: no rarity
  CurrencyType PriceCurrencyType{};             // by member name
  int32_t PriceCurrencyAmount = 0;              // 0: free
  int32_t SaleCount = 0;
  bool SoldOut = false;
  std::string DisplayNameLocKey;
  std::string DescriptionLocKey;
  std::string Badge;        // localisation key of a corner badge; empty: none
  std::string DetailsLink;  // help link of the bundle dialog; empty: none
  bool DisplayListView = false;
  SkuDescriptor SkuData;  // the item granted
};
BOOST_DESCRIBE_STRUCT(StoreSku, (),
                      (ID, TextureName, SaleText, Rarity, PriceCurrencyType, PriceCurrencyAmount, SaleCount,
                       SoldOut, DisplayNameLocKey, DescriptionLocKey, Badge, DetailsLink, DisplayListView,
                       SkuData))
CORVANE_JSON(StoreSku, CamelCase | CaseInsensitive, (ID, Name("id")), (Rarity, EnumAsName),
             (PriceCurrencyType, EnumAsName))

struct StoreInventorySection {
  std::string Name;                              // also the key of its texts and jump buttons
  int64_t Expires = 0;                           // epoch milliseconds of the server clock; below 1: never
  std::vector<std::vector<StoreSku>> StoreSkus;  // rows of offers
};
BOOST_DESCRIBE_STRUCT(StoreInventorySection, (), (Name, Expires, StoreSkus))
CORVANE_JSON(StoreInventorySection, CamelCase | CaseInsensitive, (StoreSkus, Name("skus")))

struct StoreInventory {
  std::vector<StoreInventorySection> Sections;
};
BOOST_DESCRIBE_STRUCT(StoreInventory, (), (Sections))
CORVANE_JSON(StoreInventory, CamelCase | CaseInsensitive)

// The body of a purchase: a new transaction id per call, the offer and the
// currency paid with, as its number (or null).
struct PurchaseSkuRequest {
  std::string TransactionId;
  std::string StoreOfferId;
  std::optional<::Corvane::CurrencyType> CurrencyType;
};
BOOST_DESCRIBE_STRUCT(PurchaseSkuRequest, (), (TransactionId, StoreOfferId, CurrencyType))
CORVANE_JSON(PurchaseSkuRequest, CamelCase)

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::StoreSku);
PLATFORM_JSON_EXTERN(Corvane::StoreInventorySection);
PLATFORM_JSON_EXTERN(Corvane::StoreInventory);
PLATFORM_JSON_EXTERN(Corvane::PurchaseSkuRequest);
