/*
 * Pins down the JSON text of the locker, influence and wallet records, the wire names of locker
 * types, and the display order of rewards. The first tests read and write records through the
 * platform JSON layer, where names, letter case and absent values matter to the server exchange.
 * The last one builds items from JSON metadata and feeds them to the comparer, so reading the
 * metadata and ordering by it are tested together.
 */
#include <gtest/gtest.h>

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "net/UserData.h"
#include "platform/json/Json.h"
#include "rewards/InfluenceService.h"
#include "rewards/LockerItemComparer.h"
#include "rewards/MetaTestSupport.h"

namespace Corvane {
namespace {

namespace pj = platform::json;

// Builds an item from JSON text, so the metadata passes through the same reader as a locker
// record. The argument must be a complete JSON value, as it is spliced in unquoted.
LockerItem Item(const std::string& meta) {
  return pj::Read<LockerItem>(R"({"lockerId":"l","sku":{"SkuId":"s","MetaData":)" + meta + "}}");
}

TEST(LockerRecordsTest, RecordsReadAndWriteTheirWireForms) {
  // The key LOCKERID differs from the written form lockerId in case alone and must still be
  // matched.
  const auto item =
      pj::Read<LockerItem>(R"({"LOCKERID":"l-1","Sku":{"SkuId":"s","UiAsset":"CurrencySkuAsset"}})");
  EXPECT_EQ(item.LockerId, "l-1");
  EXPECT_EQ(item.Sku.UiAsset, "CurrencySkuAsset");
  EXPECT_EQ(pj::Write(GetLockersByTypeRequest{{"Store", "WrAquisition"}}),
            R"({"types":["Store","WrAquisition"]})");
  // An empty list is written as [] and the key is kept.
  EXPECT_EQ(pj::Write(ClaimLockerItemsRequest{}), R"({"ids":[]})");
  EXPECT_EQ(pj::Write(IdRequest{"l-1"}), R"({"id":"l-1"})");
  EXPECT_EQ(LockerTypeName(GameConstants::LockerType::WrAquisition), "WrAquisition");
  EXPECT_EQ(LockerTypeName(GameConstants::LockerType::EventReward), "EventReward");
  // The two metadata records have different shapes, which works because each is kept as a raw JSON
  // value. The key casing also departs from the written form.
  const auto claimed = pj::Read<ClaimLockerResponse>(
      R"({"Lockers":[{"lockerId":"b"}],"metadata":[{"cardVariations":[]},{"Id":"c"}]})");
  ASSERT_EQ(claimed.Lockers.size(), 1u);
  EXPECT_EQ(claimed.MetaData.size(), 2u);

  // Some members have wire names of their own: maxLevel fills IsMaxLevel, wrBucks fills WRBucks
  // and developer fills IsDeveloper.
  const auto wallet = pj::Read<UserData>(
      R"({"displayName":"P","playerXp":5,"playerLevel":3,"maxLevel":true,"currencyCoins":10,"currencyGems":2,)"
      R"("wrBucks":1,"developer":true,"betaUser":false,"WINSTREAKCURRENT":4})");
  EXPECT_EQ(wallet.PlayerLevel, 3);
  EXPECT_TRUE(wallet.IsMaxLevel);
  EXPECT_EQ(wallet.WRBucks, 1);
  EXPECT_TRUE(wallet.IsDeveloper);
  EXPECT_EQ(wallet.WinStreakCurrent, 4);
  EXPECT_FALSE(wallet.PlayerLevelProgress) << "absent, not zero";
  // The counterpart of the absent case: a given value is held and compares equal to 0.5.
  EXPECT_EQ(pj::Read<UserData>(R"({"playerLevelProgress":0.5})").PlayerLevelProgress, 0.5f);
}

TEST(LockerRecordsTest, EveryRecordWritesItsGoldenTextAndReadsItInAnyCase) {
  using ::Corvane::Test::ExpectGolden;
  // Shared by the three goldens that nest an item, so a change to the SKU's wire form is made here
  // once.
  const std::string sku =
      R"({"SkuId":"s","Name":"n","UiAsset":"SingleCardSkuAsset","AssetBundle":"skus","MetaData":{"Id":"c"}})";
  ExpectGolden<LockerItem>(R"({"lockerId":"l-1","sku":)" + sku + "}");
  ExpectGolden<ClaimLockerResponse>(R"({"lockers":[{"lockerId":"b","sku":)" + sku +
                                    R"(}],"metaData":[{"cardVariations":[]},{"Id":"c"}]})");
  ExpectGolden<InfluenceResponse>(R"({"progress":0.5,"lockerItems":[{"lockerId":"i","sku":)" + sku + "}]}");
  ExpectGolden<UserData>(
      R"({"displayName":"P","uniqueName":"p#1","externalPlayerId":"x","playerXp":5,"playerLevel":3,)"
      R"("playerLevelProgress":0.25,"maxLevel":true,"winStreakCurrent":4,"winStreakLongest":6,"currencyCoins":10,)"
      R"("currencyGems":2,"wrBucks":1,"developer":true,"betaUser":false})");
  // The all-default record: each key is still written, and the unset level progress appears as
  // null rather than 0 or a missing key.
  ExpectGolden<UserData>(
      R"({"displayName":"","uniqueName":"","externalPlayerId":"","playerXp":0,"playerLevel":0,)"
      R"("playerLevelProgress":null,"maxLevel":false,"winStreakCurrent":0,"winStreakLongest":0,"currencyCoins":0,)"
      R"("currencyGems":0,"wrBucks":0,"developer":false,"betaUser":false})");
  // The request bodies, written only; locker types by member name.
  ExpectGolden<GetLockersByTypeRequest>(R"({"types":["OpenedLeagueChest","Quest"]})", false);
  ExpectGolden<IdRequest>(R"({"id":"l-1"})", false);
  ExpectGolden<ClaimLockerItemsRequest>(R"({"ids":["a","b"]})", false);
}

TEST(LockerRecordsTest, EveryLockerTypeTravelsByItsMemberName) {
  std::size_t kinds = 0;
  // Walks the described enumerators, so a locker type added to the description is checked without
  // a new line here.
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<GameConstants::LockerType>>([&](auto e) {
    SCOPED_TRACE(e.name);
    // The name must be the enumerator's own, which also shows that the numeric fallback is not
    // taken.
    EXPECT_EQ(LockerTypeName(e.value), e.name);
    EXPECT_EQ(pj::Write(GetLockersByTypeRequest{{LockerTypeName(e.value)}}),
              std::string(R"({"types":[")") + e.name + R"("]})");
    ++kinds;
  });
  // Catches a loop that visited too few types, and has to be raised when a locker type is added.
  EXPECT_EQ(kinds, 15u);
}

TEST(LockerRecordsTest, InfluenceComesFirstCraftingCurrencyLastByMaterialThenAmount) {
  const LockerItem influence = Item(R"({"Type":"InfluenceMetaData","Count":1})");
  const LockerItem currency = Item(R"({"Type":"CurrencyMetaData"})");
  const LockerItem card = Item(R"({"Type":"SingleCardMetaData"})");
  const LockerItem crafting3 =
      Item(R"({"Type":"CraftingCurrencyMetaData","CraftingCurrencyIntId":3,"Count":1})");
  const LockerItem crafting1 =
      Item(R"({"Type":"CraftingCurrencyMetaData","CraftingCurrencyIntId":1,"Count":1})");
  // The count is text here and a number in the next item, so both forms go through the integer
  // lookup.
  const LockerItem few =
      Item(R"({"Type":"CraftingCurrencyMetaData","CraftingCurrencyIntId":2,"Count":"10"})");
  const LockerItem many = Item(R"({"Type":"CraftingCurrencyMetaData","CraftingCurrencyIntId":2,"Count":50})");
  const LockerItem untyped = Item("{}");
  // No metadata at all, as against the empty object above; both read as an empty type and compare
  // as 0.
  const LockerItem noMeta = pj::Read<LockerItem>(R"({"lockerId":"n","sku":{"SkuId":"s"}})");
  struct Case {
    const char* name;
    // References to the locals above, which therefore have to outlive the table.
    const LockerItem& a;
    const LockerItem& b;
    int expected;
  };
  // Ordered pairs appear in both directions for several rules, because a comparer that answers -1
  // whichever side comes first would pass a one-way check. For 50 against 10 the types and
  // material ids are equal, so the count decides: -1 one way, 1 the other.
  const std::vector<Case> cases = {
      {"influence before currency", influence, currency, -1},
      {"currency after influence", currency, influence, 1},
      {"influence before crafting", influence, crafting1, -1},
      {"crafting after card", crafting1, card, 1},
      {"card before crafting", card, crafting1, -1},
      {"two other kinds", currency, card, 0},
      {"no types", untyped, noMeta, 0},
      {"same other kind", card, card, 0},
      {"material 3 before 1", crafting3, crafting1, -1},
      {"material 1 after 3", crafting1, crafting3, 1},
      {"50 before 10", many, few, -1},
      {"10 after 50", few, many, 1},
      {"equal crafting", many, many, 0},
  };
  LockerItemComparer comparer;
  for (const Case& c : cases) {
    // Adds the case name to a failure, and the loop goes on to the remaining cases.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(comparer.Compare(c.a, c.b), c.expected);
  }
}

}  // namespace
}  // namespace Corvane
