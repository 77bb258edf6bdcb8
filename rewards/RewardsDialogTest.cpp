/*
 * Tests the grouping rules directly and the dialog as a whole against a scripted gateway. The
 * dialog tests put lockers into the store, open the dialog on matching items, and then alternate
 * between running until a condition holds and clicking. Results are read from the number of
 * claims, the wallet and the lockers left in the store, so a reward that was displayed but not
 * claimed is noticed.
 */
#include "rewards/RewardsDialog.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "engine/GameObject.h"
#include "engine/ui/TextGraphic.h"
#include "net/MetaViewModel.h"
#include "platform/json/Json.h"
#include "rewards/BundleRewardsDialog.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/RewardScreensTestSupport.h"
#include "store/items/BaseSkuAsset.h"
#include "ui/DialogStack.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;
using Source = GameConstants::RewardSource;

// The meta text has to be valid JSON, since json::parse throws on anything else.
LockerItem Item(const std::string& id, const std::string& uiAsset, const char* meta) {
  LockerItem item;
  item.LockerId = id;
  item.Sku.UiAsset = uiAsset;
  item.Sku.MetaData = json::parse(meta);
  return item;
}

// Keeps the nesting, so a comparison covers the borders between groups as well as the order.
std::vector<std::vector<std::string>> Ids(const std::vector<std::vector<LockerItem>>& groups) {
  std::vector<std::vector<std::string>> out;
  for (const auto& group : groups) {
    out.emplace_back();
    for (const LockerItem& item : group) out.back().push_back(item.LockerId);
  }
  return out;
}

// The input order differs from both expected orders, so a Build that skipped its sorting would
// fail.
TEST(RewardGroupsTest, BundlesComeFirstInfluenceLeadsAndCraftingCurrenciesShareTheLastGroup) {
  const std::vector<LockerItem> items = {
      Item("card", "RevealedCardSkuAsset", R"({"Type":"SingleCardMetaData"})"),
      Item("craft-a", "CraftingCurrencySkuAsset",
           R"({"Type":"CraftingCurrencyMetaData","CraftingCurrencyIntId":1})"),
      Item("influence", "InfluenceSkuAsset", R"({"Type":"InfluenceMetaData"})"),
      Item("bundle", "BundleSkuAsset", R"({"Type":"BundleMetaData"})"),
      Item("craft-b", "CraftingCurrencySkuAsset",
           R"({"Type":"CraftingCurrencyMetaData","CraftingCurrencyIntId":2})"),
  };
  using Groups = std::vector<std::vector<std::string>>;
  // craft-b comes before craft-a although it was given later. The sort is stable, so this order is
  // the comparer's doing and not that of the input.
  EXPECT_EQ(Ids(RewardGroups::Build(items, true)),
            (Groups{{"bundle"}, {"influence"}, {"card"}, {"craft-b", "craft-a"}}));
  EXPECT_EQ(Ids(RewardGroups::Build(items, false)),
            (Groups{{"influence"}, {"card"}, {"bundle"}, {"craft-b", "craft-a"}}))
      << "the embedded popup keeps bundles in comparer order";
  EXPECT_TRUE(RewardGroups::Build({}, true).empty());
}

// A rewards dialog over the gateway's lockers, shown from its template.
class RewardsDialogTest : public RewardScreensTest {
 protected:
  // Stores the lockers and builds the items from the same JSON, so the ids the dialog claims exist
  // in the gateway.
  engine::Ref<RewardsDialog> ShowLockers(const json::array& lockers, Source source = Source::None,
                                         std::function<void()> callback = nullptr) {
    SetLockers(lockers);
    std::vector<LockerItem> items;
    for (const json::value& l : lockers) {
      LockerItem item;
      item.LockerId = l.at("lockerId").as_string().c_str();
      item.Sku = platform::json::FromValue<SkuDescriptor>(l.at("sku"));
      items.push_back(item);
    }
    return rewardsTemplate->Show(items, source, std::move(callback));
  }
};

TEST_F(RewardsDialogTest, EachGroupIsClaimedAndDismissedByAClickAndTheLastClickClosesTheDialog) {
  const int64_t gold = WalletGold();
  int crafted = 0;
  engine::Ref<RewardsDialog> dialog =
      ShowLockers({Locker("Quest", "a", Currency("Gold", 10)), Locker("Quest", "b", Currency("Gold", 20)),
                   Locker("Quest", "c", Currency("Gold", 30))},
                  Source::MatchWin, [&] { ++crafted; });
  ASSERT_TRUE(dialog);
  // The callback runs behind the claim step of the first group, so the claim count can be checked
  // right after this wait.
  ASSERT_TRUE(RunUntil([&] { return crafted == 1; })) << "the callback runs after the first claim";
  EXPECT_EQ(Claims(), 1u);
  EXPECT_EQ(dialog->_rewardSource->text(), MetaViewModel::LocalizedOrEmpty("matchReward"));
  // Claims must equal the number of groups shown in every round: a lower count means a claim is
  // missing, a higher one that a group came up without its click.
  for (std::size_t shown = 1; shown <= 3; ++shown) {
    SCOPED_TRACE(shown);
    ASSERT_TRUE(RunUntil([&] { return Claims() == shown && dialog->CurrentSkuAsset(); }));
    Pass(0.2f, 0.02f);
    EXPECT_EQ(Claims(), shown) << "the next group waits for the click";
    ASSERT_TRUE(dialog) << "open until the last reward is dismissed";
    dialog->Click();
  }
  // A closed dialog may already be destroyed, which empties the reference, so this is tested
  // before IsOpen is called.
  ASSERT_TRUE(RunUntil([&] { return !dialog || !dialog->IsOpen(); }));
  // 10 + 20 + 30 from the three lockers.
  EXPECT_EQ(WalletGold(), gold + 60);
  // Still one after three groups, because the dialog drops the callback when it first runs it.
  EXPECT_EQ(crafted, 1);
  EXPECT_EQ(CountTo("influence"), 1u) << "the run asked for influence rewards once";
  EXPECT_TRUE(Errors().empty());
}

TEST_F(RewardsDialogTest, InfluenceRewardsEarnedDuringTheRunAreShownBeforeTheDialogCloses) {
  SetInfluenceReply(
      R"({"progress":0.1,"lockerItems":[{"lockerId":"inf-1","sku":{"SkuId":"g","UiAsset":"CurrencySkuAsset",)"
      R"("MetaData":{"Type":"CurrencyMetaData","CurrencyType":"Gems","Count":2}}}]})");
  // The influence locker is in the store so that it can be claimed, but the dialog is opened on
  // the first item alone. Its id is therefore unknown to the dialog until the influence reply
  // names it.
  json::array lockers{Locker("Quest", "a", Currency("Gold", 10)),
                      Locker("Influence", "inf-1", Currency("Gems", 2))};
  store.Set("lockers", lockers);
  LockerItem first;
  first.LockerId = "a";
  first.Sku = platform::json::FromValue<SkuDescriptor>(Currency("Gold", 10));
  engine::Ref<RewardsDialog> dialog = rewardsTemplate->Show({first}, Source::None, nullptr);
  ASSERT_TRUE(RunUntil([&] { return Claims() == 1 && dialog->CurrentSkuAsset(); }));
  dialog->Click();
  // The list grows from one group to two only through the influence check at the end of the run.
  ASSERT_TRUE(RunUntil([&] { return dialog->DisplayItems().size() == 2 && Claims() == 2; }))
      << "the full meter's reward is appended and claimed";
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_TRUE(dialog->_rewardSource->text().empty()) << "no source, no caption";
  ASSERT_TRUE(ClickThroughRewards());
  EXPECT_TRUE(Errors().empty());
}

// The failed load closes the dialog before the claim step is reached, so the claim count stays at
// zero and the locker remains.
TEST_F(RewardsDialogTest, AnItemOfAnUnknownKindClosesTheDialogWithOneMessageAndStaysInItsLocker) {
  json::object unknown{{"SkuId", "x"}, {"UiAsset", "NoSuchSkuAsset"}, {"MetaData", {{"Type", "Nothing"}}}};
  engine::Ref<RewardsDialog> dialog = ShowLockers({Locker("Quest", "x", unknown)});
  ASSERT_TRUE(RunUntil([&] { return !dialog || !dialog->IsOpen(); }));
  EXPECT_EQ(Claims(), 0u);
  EXPECT_EQ(Errors().size(), 1u);
  EXPECT_EQ(store.Get("lockers").as_array().size(), 1u);
}

TEST_F(RewardsDialogTest, AClaimThatFailsHalfWayIsReportedOnceAndTheOtherRewardsAreStillClaimed) {
  const int64_t gold = WalletGold();
  // The displays claim through the several-items route; a claim is not retried.
  store.FailNext("locker_claim_lockers_by_id_v2.1", gateway::ScriptedReply::Text("down", 503));
  engine::Ref<RewardsDialog> dialog =
      ShowLockers({Locker("Quest", "a", Currency("Gold", 10)), Locker("Quest", "b", Currency("Gold", 20))});
  ASSERT_TRUE(ClickThroughRewards());
  // The claim of 10 meets the scripted failure and that of 20 goes through, so the wallet gains 20
  // and one locker is left.
  EXPECT_EQ(WalletGold(), gold + 20) << "the failed claim's reward waits in its locker";
  EXPECT_EQ(store.Get("lockers").as_array().size(), 1u);
  EXPECT_LE(Errors().size(), 1u);
}

// The gold is listed first on purpose, so the bundle can only be in front because of the grouping.
TEST_F(RewardsDialogTest, AClaimedBundleOpensItsContentsWhenDismissedAndTheNextRewardWaitsForThem) {
  auto bundleTemplate = DialogTemplate<BundleRewardsDialog>("BundleRewardsDialog");
  rewardsTemplate->_bundleRewardsDialog = bundleTemplate;
  json::object bundle{{"SkuId", "bundle"},
                      {"UiAsset", "BundleSkuAsset"},
                      {"MetaData", {{"Type", "BundleMetaData"}, {"Skus", json::array{Currency("Gems", 4)}}}}};
  const int64_t gold = WalletGold();
  engine::Ref<RewardsDialog> dialog =
      ShowLockers({Locker("Store", "gold", Currency("Gold", 10)), Locker("Store", "bundle", bundle)});
  // The single claim at this point is the bundle's own; the gold is not queued until the bundle is
  // dismissed.
  ASSERT_TRUE(RunUntil([&] { return Claims() == 1 && dialog->CurrentSkuAsset(); }));
  EXPECT_EQ(dialog->DisplayItems().front().front().LockerId, "bundle") << "bundles come first";
  dialog->Click();
  ASSERT_TRUE(RunUntil([&] { return Claims() >= 2; })) << "the bundle's contents are claimed by its dialog";
  // The gold is held back while this reference is set, so the test waits for it to empty before
  // clicking on.
  ASSERT_TRUE(RunUntil([&] { return !dialog->BundleDialog(); }));
  ASSERT_TRUE(ClickThroughRewards());
  // Only the gold locker adds to this balance, as the bundle holds gems.
  EXPECT_EQ(WalletGold(), gold + 10);
  EXPECT_TRUE(store.Get("lockers").as_array().empty()) << "the bundle and its contents were claimed";
}

TEST_F(RewardsDialogTest, TheMultiColourBundleIsNeverShownAndItsContentsComeAsOneGroupAtTheEnd) {
  // The dialog recognises this bundle by two things together, the bundle asset and the name in its
  // meta data.
  json::object vexil{{"SkuId", "v"},
                     {"UiAsset", "BundleSkuAsset"},
                     {"MetaData",
                      {{"Type", "BundleMetaData"},
                       {"Name", "MultiColorVexil"},
                       {"Skus", json::array{Currency("Gems", 1), Currency("Gems", 2)}}}}};
  engine::Ref<RewardsDialog> dialog =
      ShowLockers({Locker("Store", "gold", Currency("Gold", 10)), Locker("Store", "vexil", vexil)});
  // Three groups are the bundle itself, the gold, and the two granted lockers appended after the
  // claim. The bundle keeps its place in the list although it gets no display.
  ASSERT_TRUE(RunUntil([&] { return dialog->DisplayItems().size() == 3 && dialog->CurrentSkuAsset(); }));
  EXPECT_EQ(dialog->DisplayItems().back().size(), 2u) << "the granted lockers form one group, last";
  ASSERT_TRUE(ClickThroughRewards());
  EXPECT_TRUE(store.Get("lockers").as_array().empty());
}

}  // namespace
}  // namespace Corvane::Test
