/*
 * Orders two reward items by their metadata type, and looks at material id and count just when
 * both are crafting currency.
 */
#include "rewards/LockerItemComparer.h"

#include "store/items/SkuInfoAggregate.h"

namespace Corvane {

namespace {
constexpr const char* kCrafting = "CraftingCurrencyMetaData";
}

int LockerItemComparer::Compare(const LockerItem& a, const LockerItem& b) const {
  using Scripts::Rewards::SkuInfoAggregate;
  const std::string typeA = SkuInfoAggregate::GetStringPropertyFromMeta("Type", &a.Sku, "");
  const std::string typeB = SkuInfoAggregate::GetStringPropertyFromMeta("Type", &b.Sku, "");
  if (typeA != typeB) {
    // The types differ here, so at most one side matches each test.
    if (typeA == InfluenceMetaType) return -1;
    if (typeB == InfluenceMetaType) return 1;
    if (typeA == kCrafting) return 1;
    if (typeB == kCrafting) return -1;
    return 0;
  }
  if (typeA != kCrafting) return 0;
  const int idA = SkuInfoAggregate::GetIntPropertyFromMeta("CraftingCurrencyIntId", &a.Sku, -1);
  const int idB = SkuInfoAggregate::GetIntPropertyFromMeta("CraftingCurrencyIntId", &b.Sku, -1);
  // Ids 3 and 1 give -1, so 3 comes first. A missing id reads as -1 and sorts after ids from 0 up.
  if (idA != idB) return idA > idB ? -1 : 1;
  const int countA = SkuInfoAggregate::GetIntPropertyFromMeta("Count", &a.Sku, 0);
  const int countB = SkuInfoAggregate::GetIntPropertyFromMeta("Count", &b.Sku, 0);
  if (countA != countB) return countA > countB ? -1 : 1;
  return 0;
}

}  // namespace Corvane
