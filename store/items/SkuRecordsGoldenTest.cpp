/*
 * Checks the exact JSON text of the store's records, one ExpectGolden call per record type. A
 * golden text fixes the key spelling and whether a value is written as text, number or name, so
 * changing any of these in a record fails here. The calls do not depend on each other.
 */
#include <gtest/gtest.h>

#include "net/FeatureConfigs.h"
#include "rewards/MetaTestSupport.h"
#include "store/StoreInventory.h"
#include "store/items/SkuMeta.h"
#include "store/items/SkuRecordsTestSupport.h"

// Every store record against its golden text.
namespace Corvane {
namespace {

TEST(SkuRecordsTest, EveryRecordWritesItsGoldenTextAndReadsItInAnyCase) {
  using ::Corvane::Test::ExpectGolden;
  {
    // The inner block ends this trace label at its closing brace, so a failure in a later record
    // is not reported under "descriptor".
    SCOPED_TRACE("descriptor");
    // Count stays the text "5" because the descriptor keeps MetaData as plain JSON rather than
    // reading it into a record.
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
  // Both forms of an enum list meet in one record: Rarities go out by name, Colors as the numbers
  // 2 and 16.
  ExpectGolden<UnknownCardMetaData>(
      R"({"Type":"UnknownCardMetaData","Rarities":["Epic","Common"],"Colors":[2,16]})");
  ExpectGolden<UnopenedPackMetaData>(R"({"Type":"UnopenedPackMetaData"})");
  ExpectGolden<OpenedPackMetaData>(
      R"({"Type":"OpenedPackMetaData","cardVariations":[{"cardId":"a","variationId":"Foil"}],"influence":"3"})");
  // The inner descriptor shows that empty fields are written too: empty texts, the bundle "skus"
  // and a null MetaData.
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
  // Empty, zero and false fields still appear in the text, and an absent rarity is written as
  // null.
  ExpectGolden<StoreSku>(
      R"({"id":"b","textureName":"","saleText":"","rarity":null,"priceCurrencyType":"Gold","priceCurrencyAmount":0,)"
      R"("saleCount":0,"soldOut":false,"displayNameLocKey":"","descriptionLocKey":"","badge":"","detailsLink":"",)"
      R"("displayListView":false,"skuData":{"SkuId":"","Name":"","UiAsset":"","AssetBundle":"skus","MetaData":null}})");
  // The currency is a number here, while StoreSku writes priceCurrencyType by name.
  ExpectGolden<PurchaseSkuRequest>(R"({"transactionId":"t","storeOfferId":"a","currencyType":5})", false);
  // minimumRarity is the number 3, unlike the rarity name in StoreSku.
  ExpectGolden<StoreConfig>(
      R"({"FeatureId":"store","minimumRarity":3,"wayriderAltCurrencyType":5,"wayriderAltCurrencyAmount":9})");
}

}  // namespace
}  // namespace Corvane
