#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "platform/json/JsonExtern.h"
#include "store/items/SkuMeta.h"

namespace Corvane::Scripts::Rewards {

// Several locker items shown as one, made only by the client: the merged
// items' locker ids (input order, for reference), a name, the aggregate
// display and its bundle ("skus"). Never sent or received.
struct SkuInfoAggregate {
  std::vector<std::string> Ids;
  std::string Name;
  std::string UiAsset;
  std::string AssetBundle = "skus";

  // One meta value of a descriptor, looked up by its exact key: its text (a
  // string's characters, a number's decimal digits) or, as an integer, that
  // text read as a decimal integer. The default when there is no descriptor,
  // no meta object, no such key, or (integers) a value that is not a whole
  // number within 32 bits.
  static int32_t GetIntPropertyFromMeta(std::string_view propertyName, const SkuDescriptor* sku,
                                        int32_t defaultReturn);
  static std::string GetStringPropertyFromMeta(std::string_view propertyName, const SkuDescriptor* sku,
                                               std::string defaultReturn);
};

template <class T>
struct SkuInfoAggregateT : SkuInfoAggregate {
  T MetaData{};
};

// The aggregate meta records, written and read back with their field names
// and "Type" (the qualified class name).
class SKUMetaAggregate : public SkuMeta {
 public:
  std::string Type() const override { return "Corvane.Scripts.Rewards.SKUMetaAggregate"; }
  std::string Name;
  BOOST_DESCRIBE_CLASS(SKUMetaAggregate, (SkuMeta), (Name), (), ())
};

}  // namespace Corvane::Scripts::Rewards

namespace Corvane::Scripts::Rewards::CraftingCurrencySku {

class CurrencyMetaAggregate : public SKUMetaAggregate {
 public:
  std::string Type() const override {
    return "Corvane.Scripts.Rewards.CraftingCurrencySku.CurrencyMetaAggregate";
  }
  std::vector<CurrencyType> CurrencyTypes;  // one per merged item
  int32_t Count = 0;                        // their total amount
  BOOST_DESCRIBE_CLASS(CurrencyMetaAggregate, (SKUMetaAggregate), (CurrencyTypes, Count), (), ())
};

class CraftingCurrencyMetaAggregate : public CurrencyMetaAggregate {
 public:
  std::string Type() const override {
    return "Corvane.Scripts.Rewards.CraftingCurrencySku.CraftingCurrencyMetaAggregate";
  }
  CraftingCurrency Currency{};
  BOOST_DESCRIBE_CLASS(CraftingCurrencyMetaAggregate, (CurrencyMetaAggregate), (Currency), (), ())
};
CORVANE_JSON(CraftingCurrencyMetaAggregate, AsIs | CaseInsensitive, (Currency, AnyInteger))

class MultiVexilCurrencyMetaAggregate : public CurrencyMetaAggregate {
 public:
  std::string Type() const override {
    return "Corvane.Scripts.Rewards.CraftingCurrencySku.MultiVexilCurrencyMetaAggregate";
  }
  std::array<int32_t, 6> CurrencyProgress{};  // amount per material id 0 to 5
  BOOST_DESCRIBE_CLASS(MultiVexilCurrencyMetaAggregate, (CurrencyMetaAggregate), (CurrencyProgress), (), ())
};

}  // namespace Corvane::Scripts::Rewards::CraftingCurrencySku

PLATFORM_JSON_EXTERN(Corvane::Scripts::Rewards::CraftingCurrencySku::CraftingCurrencyMetaAggregate);
PLATFORM_JSON_EXTERN(Corvane::Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate);
