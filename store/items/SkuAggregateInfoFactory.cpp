/*
 * Decides whether a list of crafting items can be shown as one and builds the merged descriptor.
 * Create first tests for a single shared material, then for a mix within the vexil range, and
 * gives nothing otherwise; both branches sum the counts in 64 bits and narrow them through Capped.
 */
#include "store/items/SkuAggregateInfoFactory.h"

#include <algorithm>
#include <limits>

#include "engine/TypeRegistration.h"
#include "platform/json/Json.h"

ENGINE_TYPE(Corvane::SkuAggregateInfoFactory, engine::Behaviour);

namespace Corvane {

namespace {

using Scripts::Rewards::SkuInfoAggregate;
using Scripts::Rewards::SkuInfoAggregateT;

int32_t Capped(int64_t total) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t IdOf(const LockerItem& item) {
  return SkuInfoAggregate::GetIntPropertyFromMeta(SkuAggregateInfoFactory::CraftingCurrency, &item.Sku, -1);
}

// An absent or unreadable count adds 0.
int32_t CountOf(const LockerItem& item) {
  return SkuInfoAggregate::GetIntPropertyFromMeta(SkuAggregateInfoFactory::Count, &item.Sku, 0);
}

}  // namespace

std::optional<SkuInfoAggregateT<boost::json::value>> SkuAggregateInfoFactory::Create(
    const std::vector<LockerItem>& lockerItems) {
  if (lockerItems.size() < 2) return std::nullopt;
  const int32_t first = IdOf(lockerItems.front());
  // Items without a material id all read -1, so they pass here although -1 would fail the range
  // test below.
  const bool oneMaterial = std::all_of(lockerItems.begin(), lockerItems.end(),
                                       [&](const LockerItem& i) { return IdOf(i) == first; });
  SkuInfoAggregateT<boost::json::value> info;
  int64_t total = 0;
  if (oneMaterial) {
    Scripts::Rewards::CraftingCurrencySku::CraftingCurrencyMetaAggregate meta;
    for (const LockerItem& item : lockerItems) {
      info.Ids.push_back(item.LockerId);
      total += CountOf(item);
      meta.Currency = static_cast<::Corvane::CraftingCurrency>(IdOf(item));
    }
    meta.Count = Capped(total);
    info.UiAsset = SingleCrafting;
    info.Name = lockerItems.front().Sku.Name;
    info.MetaData = platform::json::ToValue(meta);
    return info;
  }
  const bool vexils = std::all_of(lockerItems.begin(), lockerItems.end(), [](const LockerItem& i) {
    const int32_t id = IdOf(i);
    // This range also guards the array index below: an id outside 0 to 5 would write past the six
    // progress slots.
    return id >= MinVexilCraftingCurrency && id <= MaxVexilCraftingCurrency;
  });
  if (!vexils) return std::nullopt;
  Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate meta;
  std::array<int64_t, 6> progress{};
  // One entry per item, not per material: three items of two materials give three Aether entries.
  meta.CurrencyTypes.assign(lockerItems.size(), CurrencyType::Aether);
  for (const LockerItem& item : lockerItems) {
    const int32_t count = CountOf(item);
    progress[static_cast<std::size_t>(IdOf(item))] += count;
    info.Ids.push_back(item.LockerId);
    total += count;
  }
  // Each slot is capped by itself, so capped slots can add up to more than meta.Count.
  for (std::size_t m = 0; m < progress.size(); ++m) meta.CurrencyProgress[m] = Capped(progress[m]);
  meta.Count = Capped(total);
  meta.Name = MultiVexilName;
  info.Name = MultiVexilName;
  info.UiAsset = MultiCrafting;
  info.MetaData = platform::json::ToValue(meta);
  return info;
}

}  // namespace Corvane
