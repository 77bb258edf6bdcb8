#include <gtest/gtest.h>

#include "net/FeatureConfigs.h"
#include "platform/json/Json.h"
#include "rewards/MetaTestSupport.h"
#include "store/StoreInventory.h"
#include "store/items/SkuInfoAggregate.h"
#include "store/items/SkuMeta.h"
#include "store/items/SkuSpecification.h"

namespace Corvane {
namespace {

using Scripts::Rewards::SkuInfoAggregate;
namespace pj = platform::json;

SkuDescriptor Descriptor(const std::string& text) { return pj::Read<SkuDescriptor>(text); }

TEST(SkuRecordsTest, DescriptorsReadInAnyCaseAndDefaultTheirBundle) {
  const auto sku =
      Descriptor(R"({"skuid":"g-1","NAME":"Gold","UiAsset":"CurrencySkuAsset","metadata":{"Count":5}})");
  EXPECT_EQ(sku.Id, "g-1");
  EXPECT_EQ(sku.Name, "Gold");
  EXPECT_EQ(sku.UiAsset, "CurrencySkuAsset");
  EXPECT_EQ(sku.AssetBundle, "skus");
  EXPECT_EQ(pj::Serialize(sku.MetaData), R"({"Count":5})");
  EXPECT_EQ(pj::Write(sku),
            R"({"SkuId":"g-1","Name":"Gold","UiAsset":"CurrencySkuAsset","AssetBundle":"skus",)"
            R"("MetaData":{"Count":5}})");
  EXPECT_TRUE(Descriptor(R"({"SkuId":"x","AssetBundle":"other"})").MetaData.is_null());
  EXPECT_EQ(Descriptor(R"({"SkuId":"x","AssetBundle":"other"})").AssetBundle, "other");
}

TEST(SkuRecordsTest, MetaRecordsReadTheirKeysNumbersAsTextAndEnumsByNameOrNumber) {
  const auto currency =
      pj::Read<CurrencyMetaData>(R"({"Type":"CurrencyMetaData","CurrencyType":"Gems","Count":"500"})");
  EXPECT_EQ(currency.CurrencyType, CurrencyType::Gems);
  EXPECT_EQ(currency.Count, 500);
  EXPECT_EQ(pj::Write(currency), R"({"Type":"CurrencyMetaData","CurrencyType":"Gems","Count":"500"})")
      << "written with its type, the currency by name";
  EXPECT_EQ(pj::Read<CurrencyMetaData>(R"({"currencytype":5,"count":10})").CurrencyType,
            CurrencyType::WRBucks);
  EXPECT_EQ(pj::Read<CurrencyMetaData>(R"({"Count":10})").Count, 10);
  EXPECT_EQ(pj::Read<CurrencyMetaData>(R"({"count":"10"})").Count, 10) << "the typed record reads any case";

  const auto crafting = pj::Read<CraftingCurrencyMetaData>(R"({"CraftingCurrencyIntId":4,"Count":"3"})");
  EXPECT_EQ(static_cast<int32_t>(crafting.Currency), 4);
  EXPECT_EQ(crafting.Count, 3);

  const auto card =
      pj::Read<SingleCardMetaData>(R"({"Id":"c","VariationId":"Foil","Count":2,"influence":"7"})");
  EXPECT_EQ(card.VariationId, "Foil");
  EXPECT_EQ(card.Influence, 7);

  EXPECT_EQ(
      pj::Read<UnknownCardMetaData>(R"({"Rarities":["Epic","Common"],"Colors":[2,16]})").GetSingleRarity(),
      GameConstants::Rarity::Epic);
  EXPECT_EQ(pj::Read<UnknownCardMetaData>("{}").GetSingleRarity(), GameConstants::Rarity::Token);
  EXPECT_EQ(pj::Read<UnknownCardMetaData>(R"({"Rarities":[]})").GetSingleRarity(),
            GameConstants::Rarity::Token);
  EXPECT_EQ(pj::Write(pj::Read<UnknownCardMetaData>(R"({"Rarities":[3],"Colors":[2]})")),
            R"({"Type":"UnknownCardMetaData","Rarities":["Epic"],"Colors":[2]})");

  EXPECT_EQ(pj::Read<LeagueChestMetaData>(R"({"RewardsShort":"x","RewardsLong":"y"})").RewardShort, "x");
  EXPECT_EQ(pj::Read<InfluenceSkuMetaData>(R"({"Count":"12"})").count, 12);
  const auto pack =
      pj::Read<OpenedPackMetaData>(R"({"cardVariations":[{"cardId":"a","variationId":null}],"influence":3})");
  ASSERT_EQ(pack.CardVariations.size(), 1u);
  EXPECT_EQ(pack.CardVariations[0], CardVariation("a", ""));
  const auto bundle =
      pj::Read<BundleMetaData>(R"({"Name":"b","Skus":[{"SkuId":"inner","MetaData":{"Type":"X"}}]})");
  ASSERT_EQ(bundle.Skus.size(), 1u);
  EXPECT_EQ(bundle.Skus[0].Id, "inner");
  EXPECT_EQ(pj::Read<MultiPacksItemMetaData>(R"({"TextureName":"t","Count":"3"})").Count, 3);
  EXPECT_EQ(pj::Read<WayriderSkuMetaData>(R"({"id":"hero"})").Id, "hero");

  // A "Type" member, whatever it says, is ignored by every record.
  EXPECT_NO_THROW(pj::Read<UnopenedPackMetaData>(R"({"Type":"SomethingElse"})"));
  EXPECT_NO_THROW(pj::Read<SingleCardMetaData>(R"({"Type":"CurrencyMetaData","Id":"c"})"));
  EXPECT_THROW(pj::Read<CurrencyMetaData>(R"({"CurrencyType":"Diamonds"})"), pj::JsonError);
  EXPECT_THROW(pj::Read<CurrencyMetaData>(R"({"Count":"ten"})"), pj::JsonError);
}

TEST(SkuRecordsTest, SingleMetaValuesAreLookedUpExactlyAndReadAsTextOrDecimalIntegers) {
  const auto sku = Descriptor(
      R"({"SkuId":"s","MetaData":{"Count":"10","N":10,"count":99,"Type":"CraftingCurrencyMetaData",)"
      R"("Big":4294967296,"Half":1.5,"Word":"ten","Signed":"-3","Flag":true}})");
  struct Case {
    const char* key;
    int32_t expected;
  };
  for (const Case& c : std::vector<Case>{{"Count", 10},
                                         {"N", 10},
                                         {"count", 99},
                                         {"COUNT", 0},
                                         {"Missing", 0},
                                         {"Big", 0},
                                         {"Half", 0},
                                         {"Word", 0},
                                         {"Signed", -3},
                                         {"Flag", 0}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(SkuInfoAggregate::GetIntPropertyFromMeta(c.key, &sku, 0), c.expected);
  }
  const auto lower = Descriptor(R"({"MetaData":{"count":10}})");
  EXPECT_EQ(SkuInfoAggregate::GetIntPropertyFromMeta("Count", &lower, 0), 0) << "single keys are exact";
  EXPECT_EQ(SkuInfoAggregate::GetIntPropertyFromMeta("Count", nullptr, -1), -1);
  const auto noMeta = Descriptor(R"({"SkuId":"x"})");
  EXPECT_EQ(SkuInfoAggregate::GetIntPropertyFromMeta("Count", &noMeta, 7), 7);
  EXPECT_EQ(SkuInfoAggregate::GetStringPropertyFromMeta("Type", &sku, ""), "CraftingCurrencyMetaData");
  EXPECT_EQ(SkuInfoAggregate::GetStringPropertyFromMeta("N", &sku, ""), "10");
  EXPECT_EQ(SkuInfoAggregate::GetStringPropertyFromMeta("type", &sku, "none"), "none");
  EXPECT_EQ(SkuInfoAggregate::GetStringPropertyFromMeta("Name", nullptr, ""), "");
}

TEST(SkuRecordsTest, AggregateMetaRecordsWriteTheirQualifiedTypeAndReadBack) {
  Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate multi;
  multi.Name = "MultiColorVexil";
  multi.CurrencyTypes = {CurrencyType::Gold, CurrencyType::Gems};
  multi.Count = 30;
  multi.CurrencyProgress = {1, 2, 3, 4, 5, 15};
  const std::string text = pj::Write(multi);
  EXPECT_EQ(
      text,
      R"({"Type":"Corvane.Scripts.Rewards.CraftingCurrencySku.MultiVexilCurrencyMetaAggregate",)"
      R"("Name":"MultiColorVexil","CurrencyTypes":[0,1],"Count":30,"CurrencyProgress":[1,2,3,4,5,15]})");
  const auto back = pj::Read<Scripts::Rewards::CraftingCurrencySku::MultiVexilCurrencyMetaAggregate>(text);
  EXPECT_EQ(back.CurrencyProgress, multi.CurrencyProgress);
  EXPECT_EQ(back.Count, 30);
}

TEST(SkuRecordsTest, EveryRecordWritesItsGoldenTextAndReadsItInAnyCase) {
  using ::Corvane::Test::ExpectGolden;
  {
    SCOPED_TRACE("descriptor");
    ExpectGolden<SkuDescriptor>(
        R"({"SkuId":"g-1","Name":"Gold","UiAsset":"CurrencySkuAsset","AssetBundle":"skus",)"
        R"("MetaData":{"Type":"CurrencyMetaData","CurrencyType":"Gold","Count":"5"}})");
  }
  // Meta records: numbers marked as text are written as text, enums marked
  // by name by their member names, the others as numbers.
  ExpectGolden<CurrencyMetaData>(R"({"Type":"CurrencyMetaData","CurrencyType":"WRBucks","Count":"500"})");
  ExpectGolden<CraftingCurrencyMetaData>(
      R"({"Type":"CraftingCurrencyMetaData","CraftingCurrencyIntId":4,"Count":"3"})");
  ExpectGolden<SingleCardMetaData>(
      R"({"Type":"SingleCardMetaData","Id":"c","VariationId":"Foil","Count":"2","influence":"7"})");
  ExpectGolden<UnknownCardMetaData>(
      R"({"Type":"UnknownCardMetaData","Rarities":["Epic","Common"],"Colors":[2,16]})");
  ExpectGolden<UnopenedPackMetaData>(R"({"Type":"UnopenedPackMetaData"})");
  ExpectGolden<OpenedPackMetaData>(
      R"({"Type":"OpenedPackMetaData","cardVariations":[{"cardId":"a","variationId":"Foil"}],"influence":"3"})");
  ExpectGolden<BundleMetaData>(
      R"({"Type":"BundleMetaData","Name":"b","SaleText":"sale","Skus":[{"SkuId":"inner","Name":"","UiAsset":"",)"
      R"("AssetBundle":"skus","MetaData":null}],"DisplayNameLocKey":"dn","DescriptionLocKey":"dd","TextureName":"t"})");
  ExpectGolden<InfluenceSkuMetaData>(R"({"Type":"InfluenceSkuMetaData","Count":"12"})");
  ExpectGolden<LeagueChestMetaData>(
      R"({"Type":"LeagueChestMetaData","ChestName":"c","ChestType":"gold","RewardsShort":"x","RewardsLong":"y"})");
  ExpectGolden<WayriderSkuMetaData>(R"({"Type":"WayriderSkuMetaData","Id":"hero"})");
  ExpectGolden<MultiPacksItemMetaData>(R"({"Type":"MultiPacksItemMetaData","TextureName":"t","Count":"3"})");

  // The catalogue, the purchase and the store's configuration.
  ExpectGolden<StoreInventory>(
      R"({"sections":[{"name":"Daily","expires":5,"skus":[[{"id":"a","textureName":"t","saleText":"s",)"
      R"("rarity":"Epic","priceCurrencyType":"Gems","priceCurrencyAmount":50,"saleCount":2,"soldOut":true,)"
      R"("displayNameLocKey":"n","descriptionLocKey":"d","badge":"new","detailsLink":"l","displayListView":true,)"
      R"("skuData":{"SkuId":"s","Name":"","UiAsset":"U","AssetBundle":"skus","MetaData":null}}],[]]}]})");
  ExpectGolden<StoreSku>(
      R"({"id":"b","textureName":"","saleText":"","rarity":null,"priceCurrencyType":"Gold","priceCurrencyAmount":0,)"
      R"("saleCount":0,"soldOut":false,"displayNameLocKey":"","descriptionLocKey":"","badge":"","detailsLink":"",)"
      R"("displayListView":false,"skuData":{"SkuId":"","Name":"","UiAsset":"","AssetBundle":"skus","MetaData":null}})");
  ExpectGolden<PurchaseSkuRequest>(R"({"transactionId":"t","storeOfferId":"a","currencyType":5})", false);
  ExpectGolden<StoreConfig>(
      R"({"FeatureId":"store","minimumRarity":3,"wayriderAltCurrencyType":5,"wayriderAltCurrencyAmount":9})");
}

TEST(SkuRecordsTest, DisplayContextsKeepTheirNumbers) {
  using C = SkuSpecification::SkuContext;
  EXPECT_EQ(static_cast<int>(C::Base), 0);
  EXPECT_EQ(static_cast<int>(C::Reward), 5);
  EXPECT_EQ(static_cast<int>(C::RunBasedEventNext), 13);
}

}  // namespace
}  // namespace Corvane
