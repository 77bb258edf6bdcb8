/*
 * Declares the value records that displays read a descriptor's meta object into, together with
 * their JSON rules. BOOST_DESCRIBE_CLASS tells the reader which members a record has, and a
 * CORVANE_JSON line after the class, where there is one, adjusts single members, for example with
 * another key or a number written as text. A member left out of the description would not be seen
 * by that reflection, so the two lists have to be changed together.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "collection/CraftingInfo.h"
#include "common/CardColors.h"
#include "common/GameConstants.h"
#include "decks/CardVariation.h"
#include "net/CurrencyType.h"
#include "platform/json/JsonSpec.h"
#include "store/items/SkuInfo.h"

namespace Corvane {

// The typed meta records of the item kinds. Which record a meta object is
// read into is decided by the item's display, never by its "Type" member.
// Reading matches member names in any case, takes numbers as numbers or as
// their decimal text ("Count": "100") and enums by name or number, and
// ignores "Type". Writing adds "Type": the record's class name.
class SkuMeta {
 public:
  virtual ~SkuMeta() = default;
  // Backed by no stored member: the text is computed when a record is written, and what a meta
  // object says under "Type" is not kept.
  virtual std::string Type() const = 0;
  BOOST_DESCRIBE_CLASS(SkuMeta, (), (), (), ())
  CORVANE_JSON_FRIEND(SkuMeta, AsIs | CaseInsensitive, (Type))
};

// Adds no data and stays abstract, since Type is still pure here; it is the direct base of the
// concrete records below.
class SkuMetaData : public SkuMeta {
 public:
  BOOST_DESCRIBE_CLASS(SkuMetaData, (SkuMeta), (), (), ())
};

// Turns the class name into the text that Type returns, so renaming a record also changes the JSON
// it writes. The macro is undefined again at the end of the header to keep it from its includers.
#define CORVANE_SKU_META_TYPE(Name) \
  std::string Type() const override { return #Name; }

// Inside the class the member CurrencyType hides the enum of the same name, which is why its type
// is written fully qualified.
class CurrencyMetaData : public SkuMetaData {
 public:
  CORVANE_SKU_META_TYPE(CurrencyMetaData)
  ::Corvane::CurrencyType CurrencyType{};  // written as the member name
  int32_t Count = 0;
  BOOST_DESCRIBE_CLASS(CurrencyMetaData, (SkuMetaData), (CurrencyType, Count), (), ())
};
// The options shape what is written: Gems with 500 becomes "CurrencyType":"Gems","Count":"500".
CORVANE_JSON(CurrencyMetaData, AsIs | CaseInsensitive, (CurrencyType, EnumAsName), (Count, NumberAsText))

class CraftingCurrencyMetaData : public SkuMetaData {
 public:
  CORVANE_SKU_META_TYPE(CraftingCurrencyMetaData)
  CraftingCurrency Currency{};
  int32_t Count = 0;
  BOOST_DESCRIBE_CLASS(CraftingCurrencyMetaData, (SkuMetaData), (Currency, Count), (), ())
};
// The material travels as a number under a key that differs from the member's name:
// "CraftingCurrencyIntId":4 sets Currency to the enum value 4.
CORVANE_JSON(CraftingCurrencyMetaData, AsIs | CaseInsensitive,
             (Currency, Name("CraftingCurrencyIntId"), AnyInteger), (Count, NumberAsText))

class SingleCardMetaData : public SkuMetaData {
 public:
  CORVANE_SKU_META_TYPE(SingleCardMetaData)
  std::string Id;
  std::string VariationId;
  int32_t Count = 0;  // copies; 0 shows as 1
  int32_t Influence = 0;
  BOOST_DESCRIBE_CLASS(SingleCardMetaData, (SkuMetaData), (Id, VariationId, Count, Influence), (), ())
};
// Id and VariationId have no entry because they need no option and go by their own names.
// Influence is written in lower case, though reading takes either form.
CORVANE_JSON(SingleCardMetaData, AsIs | CaseInsensitive, (Count, NumberAsText),
             (Influence, Name("influence"), NumberAsText))

class UnknownCardMetaData : public SkuMetaData {
 public:
  CORVANE_SKU_META_TYPE(UnknownCardMetaData)
  std::vector<GameConstants::Rarity> Rarities;  // written as member names
  std::vector<SharedConstants::Color> Colors;
  // The first rarity; Token without one.
  GameConstants::Rarity GetSingleRarity() const;
  BOOST_DESCRIBE_CLASS(UnknownCardMetaData, (SkuMetaData), (Rarities, Colors), (), ())
};
// Colors has no entry and is therefore written as numbers: Rarities [3] with Colors [2] come back
// as ["Epic"] and [2].
CORVANE_JSON(UnknownCardMetaData, AsIs | CaseInsensitive, (Rarities, EnumAsName))

class UnopenedPackMetaData : public SkuMetaData {
 public:
  // The record has no data of its own, so nothing of the meta object is kept.
  CORVANE_SKU_META_TYPE(UnopenedPackMetaData)
  BOOST_DESCRIBE_CLASS(UnopenedPackMetaData, (SkuMetaData), (), (), ())
};

class OpenedPackMetaData : public SkuMetaData {
 public:
  CORVANE_SKU_META_TYPE(OpenedPackMetaData)
  std::vector<CardVariation> CardVariations;
  int32_t Influence = 0;
  BOOST_DESCRIBE_CLASS(OpenedPackMetaData, (SkuMetaData), (CardVariations, Influence), (), ())
};
// Both members are written under keys with a small first letter, unlike their names in the class.
CORVANE_JSON(OpenedPackMetaData, AsIs | CaseInsensitive, (CardVariations, Name("cardVariations")),
             (Influence, Name("influence"), NumberAsText))

class BundleMetaData : public SkuMetaData {
 public:
  CORVANE_SKU_META_TYPE(BundleMetaData)
  std::string Name;
  std::string SaleText;
  // Whole descriptors, each with its meta object still untyped, so one bundle can mix kinds; an
  // inner item gets its record only when its own display is loaded.
  std::vector<SkuDescriptor> Skus;
  std::string DisplayNameLocKey;
  std::string DescriptionLocKey;
  std::string TextureName;
  BOOST_DESCRIBE_CLASS(BundleMetaData, (SkuMetaData),
                       (Name, SaleText, Skus, DisplayNameLocKey, DescriptionLocKey, TextureName), (), ())
};
CORVANE_JSON(BundleMetaData, AsIs | CaseInsensitive)

class InfluenceSkuMetaData : public SkuMetaData {
 public:
  CORVANE_SKU_META_TYPE(InfluenceSkuMetaData)
  int32_t count = 0;
  BOOST_DESCRIBE_CLASS(InfluenceSkuMetaData, (SkuMetaData), (count), (), ())
};
// The member is count but the key written is "Count".
CORVANE_JSON(InfluenceSkuMetaData, AsIs | CaseInsensitive, (count, Name("Count"), NumberAsText))

class LeagueChestMetaData : public SkuMetaData {
 public:
  CORVANE_SKU_META_TYPE(LeagueChestMetaData)
  std::string ChestName;
  std::string ChestType;
  std::string RewardShort;  // key "RewardsShort"
  std::string RewardsLong;
  BOOST_DESCRIBE_CLASS(LeagueChestMetaData, (SkuMetaData), (ChestName, ChestType, RewardShort, RewardsLong),
                       (), ())
};
CORVANE_JSON(LeagueChestMetaData, AsIs | CaseInsensitive, (RewardShort, Name("RewardsShort")))

class WayriderSkuMetaData : public SkuMetaData {
 public:
  CORVANE_SKU_META_TYPE(WayriderSkuMetaData)
  std::string Id;
  BOOST_DESCRIBE_CLASS(WayriderSkuMetaData, (SkuMetaData), (Id), (), ())
};
CORVANE_JSON(WayriderSkuMetaData, AsIs | CaseInsensitive)

class MultiPacksItemMetaData : public SkuMetaData {
 public:
  CORVANE_SKU_META_TYPE(MultiPacksItemMetaData)
  std::string TextureName;
  int32_t Count = 0;
  BOOST_DESCRIBE_CLASS(MultiPacksItemMetaData, (SkuMetaData), (TextureName, Count), (), ())
};
CORVANE_JSON(MultiPacksItemMetaData, AsIs | CaseInsensitive, (Count, NumberAsText))

#undef CORVANE_SKU_META_TYPE

}  // namespace Corvane

// Spares the files that include this header from instantiating the JSON code themselves. Each line
// relies on its counterpart in the source file, without which using the record would not link.
PLATFORM_JSON_EXTERN(Corvane::CurrencyMetaData);
PLATFORM_JSON_EXTERN(Corvane::CraftingCurrencyMetaData);
PLATFORM_JSON_EXTERN(Corvane::SingleCardMetaData);
PLATFORM_JSON_EXTERN(Corvane::UnknownCardMetaData);
PLATFORM_JSON_EXTERN(Corvane::UnopenedPackMetaData);
PLATFORM_JSON_EXTERN(Corvane::OpenedPackMetaData);
PLATFORM_JSON_EXTERN(Corvane::BundleMetaData);
PLATFORM_JSON_EXTERN(Corvane::InfluenceSkuMetaData);
PLATFORM_JSON_EXTERN(Corvane::LeagueChestMetaData);
PLATFORM_JSON_EXTERN(Corvane::WayriderSkuMetaData);
PLATFORM_JSON_EXTERN(Corvane::MultiPacksItemMetaData);
