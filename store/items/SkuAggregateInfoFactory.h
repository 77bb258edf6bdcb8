#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "engine/Behaviour.h"
#include "rewards/LockerItem.h"
#include "store/items/SkuInfoAggregate.h"

namespace Corvane {

// Merges crafting-material locker items into one aggregate descriptor: all
// of one material (an item without a material id reads -1) into a
// single-material aggregate, materials 0 to 5 mixed into the multi-material
// one; anything else, or fewer than two items, merges into nothing and the
// hosts show the items one by one. A scene component found by type.
class SkuAggregateInfoFactory : public engine::Behaviour {
 public:
  static constexpr const char* Type = "Type";
  static constexpr const char* MultiVexilName = "MultiColorVexil";
  static constexpr const char* CraftingCurrency = "CraftingCurrencyIntId";
  static constexpr const char* Count = "Count";
  static constexpr const char* CraftingCurrencyMetaType = "CraftingCurrencyMetaData";
  static constexpr const char* SingleCrafting = "SingleCraftingCurrencySkuAggregateAsset";
  static constexpr const char* MultiCrafting = "MultiCraftingCurrencySkuAggregateAsset";
  static constexpr int32_t MinVexilCraftingCurrency = 0;
  static constexpr int32_t MaxVexilCraftingCurrency = 5;

  // Counts add up in 64 bits and are capped to the 32-bit range, so a
  // hostile listing cannot wrap a total negative.
  static std::optional<Scripts::Rewards::SkuInfoAggregateT<boost::json::value>> Create(
      const std::vector<LockerItem>& lockerItems);

  BOOST_DESCRIBE_CLASS(SkuAggregateInfoFactory, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
