/*
 * Checks the JSON form of the meta records with literals alone, without a loader, a display or a
 * server. The first test goes through the kinds in turn, covering keys, numbers and enums in their
 * accepted forms, and ends with input that has to be refused. The second writes an aggregate
 * record and reads its own output back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/json/Json.h"
#include "store/items/SkuInfoAggregate.h"
#include "store/items/SkuMeta.h"
#include "store/items/SkuRecordsTestSupport.h"

// The typed meta records of a descriptor, read and written on their own.
namespace Corvane {
namespace {

namespace pj = platform::json;

TEST(SkuRecordsTest, MetaRecordsReadTheirKeysNumbersAsTextAndEnumsByNameOrNumber) {
  const auto currency =
      pj::Read<CurrencyMetaData>(R"({"Type":"CurrencyMetaData","CurrencyType":"Gems","Count":"500"})");
  EXPECT_EQ(currency.CurrencyType, CurrencyType::Gems);
  EXPECT_EQ(currency.Count, 500);
  // The output equals the input above character for character: Count is held as the number 500 and
  // becomes text again.
  EXPECT_EQ(pj::Write(currency), R"({"Type":"CurrencyMetaData","CurrencyType":"Gems","Count":"500"})")
      << "written with its type, the currency by name";
  // Small-letter keys and bare numbers: 5 is taken as the value of the enum, which is WRBucks.
  EXPECT_EQ(pj::Read<CurrencyMetaData>(R"({"currencytype":5,"count":10})").CurrencyType,
            CurrencyType::WRBucks);
  EXPECT_EQ(pj::Read<CurrencyMetaData>(R"({"Count":10})").Count, 10);
  EXPECT_EQ(pj::Read<CurrencyMetaData>(R"({"count":"10"})").Count, 10) << "the typed record reads any case";

  const auto crafting = pj::Read<CraftingCurrencyMetaData>(R"({"CraftingCurrencyIntId":4,"Count":"3"})");
  EXPECT_EQ(static_cast<int32_t>(crafting.Currency), 4);
  EXPECT_EQ(crafting.Count, 3);

  // Count comes as a number and influence as text, since writing a number as text does not
  // restrict how it is read.
  const auto card =
      pj::Read<SingleCardMetaData>(R"({"Id":"c","VariationId":"Foil","Count":2,"influence":"7"})");
  EXPECT_EQ(card.VariationId, "Foil");
  EXPECT_EQ(card.Influence, 7);

  // The position in the list decides and not the rank: Epic is returned because it stands first.
  EXPECT_EQ(
      pj::Read<UnknownCardMetaData>(R"({"Rarities":["Epic","Common"],"Colors":[2,16]})").GetSingleRarity(),
      GameConstants::Rarity::Epic);
  // A missing list leaves the vector empty, so it ends in Token just like the explicit empty list
  // after it.
  EXPECT_EQ(pj::Read<UnknownCardMetaData>("{}").GetSingleRarity(), GameConstants::Rarity::Token);
  EXPECT_EQ(pj::Read<UnknownCardMetaData>(R"({"Rarities":[]})").GetSingleRarity(),
            GameConstants::Rarity::Token);
  // A rarity goes in as a number and comes out as a name, while the color stays a number.
  EXPECT_EQ(pj::Write(pj::Read<UnknownCardMetaData>(R"({"Rarities":[3],"Colors":[2]})")),
            R"({"Type":"UnknownCardMetaData","Rarities":["Epic"],"Colors":[2]})");

  EXPECT_EQ(pj::Read<LeagueChestMetaData>(R"({"RewardsShort":"x","RewardsLong":"y"})").RewardShort, "x");
  EXPECT_EQ(pj::Read<InfluenceSkuMetaData>(R"({"Count":"12"})").count, 12);
  const auto pack =
      pj::Read<OpenedPackMetaData>(R"({"cardVariations":[{"cardId":"a","variationId":null}],"influence":3})");
  ASSERT_EQ(pack.CardVariations.size(), 1u);
  // The null variationId reads as an empty string and is not an error.
  EXPECT_EQ(pack.CardVariations[0], CardVariation("a", ""));
  // The inner id comes from the key "SkuId". The inner meta object names a type that no record
  // has, which does no harm because it is kept untyped.
  const auto bundle =
      pj::Read<BundleMetaData>(R"({"Name":"b","Skus":[{"SkuId":"inner","MetaData":{"Type":"X"}}]})");
  ASSERT_EQ(bundle.Skus.size(), 1u);
  EXPECT_EQ(bundle.Skus[0].Id, "inner");
  EXPECT_EQ(pj::Read<MultiPacksItemMetaData>(R"({"TextureName":"t","Count":"3"})").Count, 3);
  EXPECT_EQ(pj::Read<WayriderSkuMetaData>(R"({"id":"hero"})").Id, "hero");

  // A "Type" member, whatever it says, is ignored by every record.
  EXPECT_NO_THROW(pj::Read<UnopenedPackMetaData>(R"({"Type":"SomethingElse"})"));
  EXPECT_NO_THROW(pj::Read<SingleCardMetaData>(R"({"Type":"CurrencyMetaData","Id":"c"})"));
  // Here tolerance ends: an unknown enum name and text that is not a number throw, instead of
  // leaving the default value in place.
  EXPECT_THROW(pj::Read<CurrencyMetaData>(R"({"CurrencyType":"Diamonds"})"), pj::JsonError);
  EXPECT_THROW(pj::Read<CurrencyMetaData>(R"({"Count":"ten"})"), pj::JsonError);
}

TEST(SkuRecordsTest, AggregateMetaRecordsWriteTheirQualifiedTypeAndReadBack) {
  Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate multi;
  multi.Name = "MultiColorVexil";
  multi.CurrencyTypes = {CurrencyType::Gold, CurrencyType::Gems};
  multi.Count = 30;
  multi.CurrencyProgress = {1, 2, 3, 4, 5, 15};
  const std::string text = pj::Write(multi);
  // In contrast to CurrencyMetaData, this record writes its currencies as numbers, Gold as 0 and
  // Gems as 1, and Count as a plain 30. Its type carries the namespaces, joined by dots.
  EXPECT_EQ(
      text,
      R"({"Type":"Corvane.Scripts.Rewards.CraftingCurrencySku.MultiVexilCurrencyMetaAggregate",)"
      R"("Name":"MultiColorVexil","CurrencyTypes":[0,1],"Count":30,"CurrencyProgress":[1,2,3,4,5,15]})");
  // The text still contains the qualified "Type", so reading has to pass over that form too.
  const auto back = pj::Read<Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate>(text);
  EXPECT_EQ(back.CurrencyProgress, multi.CurrencyProgress);
  EXPECT_EQ(back.Count, 30);
}

}  // namespace
}  // namespace Corvane
