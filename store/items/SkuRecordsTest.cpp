/*
 * Tests how a SkuDescriptor is read and written and how single values are taken from its MetaData
 * through SkuInfoAggregate. Descriptor turns JSON text into the record under test, and the lookups
 * then get a key, a pointer to that record and a fallback. Reading the descriptor's own keys
 * ignores case, whereas looking up a key inside MetaData does not. A last test pins the numbers of
 * three display contexts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "store/items/SkuInfoAggregate.h"
#include "store/items/SkuMeta.h"
#include "store/items/SkuRecordsTestSupport.h"
#include "store/items/SkuSpecification.h"

// The descriptors and the values looked up in their meta data; the meta
// records are tested in SkuMetaRecordsTest.cpp, every record's written text in
// SkuRecordsGoldenTest.cpp.
namespace Corvane {
namespace {

using Scripts::Rewards::SkuInfoAggregate;
namespace pj = platform::json;

SkuDescriptor Descriptor(const std::string& text) { return pj::Read<SkuDescriptor>(text); }

TEST(SkuRecordsTest, DescriptorsReadInAnyCaseAndDefaultTheirBundle) {
  // "skuid", "NAME" and "metadata" differ in case from the written keys, and AssetBundle is left
  // out so that its default shows.
  const auto sku =
      Descriptor(R"({"skuid":"g-1","NAME":"Gold","UiAsset":"CurrencySkuAsset","metadata":{"Count":5}})");
  EXPECT_EQ(sku.Id, "g-1");
  EXPECT_EQ(sku.Name, "Gold");
  EXPECT_EQ(sku.UiAsset, "CurrencySkuAsset");
  EXPECT_EQ(sku.AssetBundle, "skus");
  EXPECT_EQ(pj::Serialize(sku.MetaData), R"({"Count":5})");
  // Writing restores the standard key spelling and adds the default bundle; the 5 inside MetaData
  // stays a number.
  EXPECT_EQ(pj::Write(sku),
            R"({"SkuId":"g-1","Name":"Gold","UiAsset":"CurrencySkuAsset","AssetBundle":"skus",)"
            R"("MetaData":{"Count":5}})");
  EXPECT_TRUE(Descriptor(R"({"SkuId":"x","AssetBundle":"other"})").MetaData.is_null());
  EXPECT_EQ(Descriptor(R"({"SkuId":"x","AssetBundle":"other"})").AssetBundle, "other");
}

TEST(SkuRecordsTest, SingleMetaValuesAreLookedUpExactlyAndReadAsTextOrDecimalIntegers) {
  const auto sku = Descriptor(
      R"({"SkuId":"s","MetaData":{"Count":"10","N":10,"count":99,"Type":"CraftingCurrencyMetaData",)"
      R"("Big":4294967296,"Half":1.5,"Word":"ten","Signed":"-3","Flag":true}})");
  struct Case {
    const char* key;
    int32_t expected;
  };
  // The fallback passed below is 0, so 0 marks a key with no usable value: "COUNT" is absent, 1.5
  // is not an integer, 4294967296 exceeds int32_t and true is not a number.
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
  // A null descriptor gives the fallback, and -1 tells it from a count of zero.
  EXPECT_EQ(SkuInfoAggregate::GetIntPropertyFromMeta("Count", nullptr, -1), -1);
  const auto noMeta = Descriptor(R"({"SkuId":"x"})");
  EXPECT_EQ(SkuInfoAggregate::GetIntPropertyFromMeta("Count", &noMeta, 7), 7);
  EXPECT_EQ(SkuInfoAggregate::GetStringPropertyFromMeta("Type", &sku, ""), "CraftingCurrencyMetaData");
  // The JSON number 10 is returned as its decimal text.
  EXPECT_EQ(SkuInfoAggregate::GetStringPropertyFromMeta("N", &sku, ""), "10");
  EXPECT_EQ(SkuInfoAggregate::GetStringPropertyFromMeta("type", &sku, "none"), "none");
  EXPECT_EQ(SkuInfoAggregate::GetStringPropertyFromMeta("Name", nullptr, ""), "");
}

TEST(SkuRecordsTest, DisplayContextsKeepTheirNumbers) {
  using C = SkuSpecification::SkuContext;
  EXPECT_EQ(static_cast<int>(C::Base), 0);
  EXPECT_EQ(static_cast<int>(C::Reward), 5);
  EXPECT_EQ(static_cast<int>(C::RunBasedEventNext), 13);
}

}  // namespace
}  // namespace Corvane
