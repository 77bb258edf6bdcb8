/*
 * Drives the listener against a test gateway and checks both what the player would see and which
 * requests were sent. Each test puts items into the lockers or buys an offer, runs the listener's
 * routines frame by frame, and then reads the dialog stack, the cache and the recorded requests.
 * Counting listings and claims matters as much as the visible result, because it shows whether the
 * prefetched cache was used and which items were really taken from the lockers.
 */
#include "rewards/LockerListener.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "engine/GameObject.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/RewardScreensTestSupport.h"
#include "rewards/RewardsDialog.h"
#include "ui/DialogStack.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;
using Source = GameConstants::RewardSource;

// A listener of the main menu over the gateway's lockers.
class LockerListenerTest : public RewardScreensTest {
 protected:
  void SetUp() override {
    RewardScreensTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the setup would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    listener = engine::GameObject::Create("LockerListener")->AddComponent<LockerListener>();
    listener->_dialogPrefab = rewardsTemplate;
    Frame();
  }
  bool Prefetch() { return Ended(Run(listener->GetLockerItems())); }
  // The locker ids of the claims the gateway received, in order.
  std::vector<std::string> ClaimedIds() const {
    std::vector<std::string> ids;
    for (const auto& r : server.Requests()) {
      if (r.path != store.Path("locker_claim_locker_by_id_v2.1") &&
          r.path != store.Path("locker_claim_lockers_by_id_v2.1"))
        continue;
      const json::object body = json::parse(r.body).as_object();
      // A claim of one item carries "id" and a claim of several carries "ids"; both are flattened
      // into one list in request order.
      if (const json::value* id = body.if_contains("id")) ids.push_back(id->as_string().c_str());
      if (const json::value* many = body.if_contains("ids"))
        for (const json::value& id : many->as_array()) ids.push_back(id.as_string().c_str());
    }
    return ids;
  }

  engine::Ref<LockerListener> listener;
};

TEST_F(LockerListenerTest, APrefetchedDisplayShowsTheCacheWithoutASecondListingAndEndsFinished) {
  SetLockers({Locker("Quest", "q-1", Currency("Gems", 5)), Locker("Store", "s-1", Currency("Gems", 7)),
              Locker("CardPack", "p-1", Currency("Gems", 9))});
  ASSERT_TRUE(Prefetch());
  ASSERT_TRUE(listener->CachedLockerItems());
  // Three items are waiting, but CardPack is not among the requested types, so two arrive.
  EXPECT_EQ(listener->CachedLockerItems()->size(), 2u) << "packs are not a main-menu locker";
  EXPECT_TRUE(listener->HasReward());
  const std::string body = server.RequestsTo(store.Path("locker_get_lockers_by_type_v2.0")).back().body;
  EXPECT_EQ(json::parse(body).at("types"),
            json::parse(R"(["Quest","Nue","Store","CS","Influence","WrAquisition","Crafting"])"));

  listener->ShowRewards(Source::MatchWin);
  // The flag is already false when ShowRewards returns, so a caller that polls straight away
  // cannot mistake an earlier display for this one.
  EXPECT_FALSE(listener->FinishedRewards());
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Top<RewardsDialog>()); }));
  EXPECT_EQ(Top<RewardsDialog>()->Source(), Source::MatchWin);
  ASSERT_TRUE(ClickThroughRewards());
  ASSERT_TRUE(RunUntil([&] { return listener->FinishedRewards(); }));
  EXPECT_EQ(Listings(), 1u) << "the display used the prefetched lockers";
  EXPECT_EQ(Claims(), 2u) << "one claim per group";
  // The cache is unset, not merely empty, so a further display would list again.
  EXPECT_FALSE(listener->CachedLockerItems());
}

TEST_F(LockerListenerTest, WithoutPrefetchOrWaitingLockersTheDisplayEndsAtOnce) {
  // With no prefetch the dialog does the listing, which accounts for the one request counted
  // below.
  listener->ShowRewards(Source::None);
  ASSERT_TRUE(RunUntil([&] { return listener->FinishedRewards(); }));
  EXPECT_EQ(Listings(), 1u);
  EXPECT_FALSE(Top<RewardsDialog>());

  listener->ShowRewards(Source::Event, {});
  // Checked without running a frame: the empty list awaits nothing, so the routine completes
  // within the call.
  EXPECT_TRUE(listener->FinishedRewards()) << "an empty list ends at once";
  EXPECT_FALSE(Top<RewardsDialog>());
}

TEST_F(LockerListenerTest, GoldRemovalClaimsTheGoldLastFirstAndLeavesTheRest) {
  SetLockers({Locker("Quest", "g-100", Currency("Gold", 100)), Locker("Quest", "gems", Currency("Gems", 3)),
              Locker("Store", "g-50", Currency("Gold", 50))});
  ASSERT_TRUE(Prefetch());
  const int64_t goldBefore = WalletGold();
  // Starts at -1 so that a callback that did not run can be told from a sum of 0.
  int32_t total = -1;
  ASSERT_TRUE(Ended(Run(listener->removeGoldFromLockerReward([&](int32_t gold) { total = gold; }))));
  EXPECT_EQ(total, 150);
  // The walk goes from index 2 down to 0: g-50 is claimed, gems is skipped, then g-100 is claimed,
  // giving 50 + 100 = 150.
  EXPECT_EQ(ClaimedIds(), (std::vector<std::string>{"g-50", "g-100"}));
  ASSERT_TRUE(listener->CachedLockerItems());
  ASSERT_EQ(listener->CachedLockerItems()->size(), 1u);
  EXPECT_EQ(listener->CachedLockerItems()->front().LockerId, "gems") << "gems are not gold";
  EXPECT_EQ(WalletGold(), goldBefore + 150);

  int32_t again = -1;
  // The gems are still cached, so the walk runs again, claims nothing and reports 0.
  ASSERT_TRUE(Ended(Run(listener->removeGoldFromLockerReward([&](int32_t gold) { again = gold; }))));
  EXPECT_EQ(again, 0);
}

TEST_F(LockerListenerTest, APurchaseShowsWhatWentIntoTheStoreLocker) {
  Frame();  // the listener subscribes once the view model is there
  auto purchase = inventory->PurchaseSku("offer-gems", CurrencyType::Gold);
  ASSERT_TRUE(Await(purchase));
  ASSERT_TRUE(purchase->Result().Succeeded);
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Top<RewardsDialog>()); }));
  ASSERT_EQ(Top<RewardsDialog>()->LockerItems().size(), 1u);
  // Shows that the item on display came from the bought offer, as no lockers were filled in this
  // test.
  EXPECT_EQ(Top<RewardsDialog>()->LockerItems().front().Sku.UiAsset, "CurrencySkuAsset");
  ASSERT_TRUE(ClickThroughRewards());
  EXPECT_EQ(Claims(), 1u);
}

TEST_F(LockerListenerTest, TenThousandWaitingItemsAreListedGroupedAndTheDisplayEndsWhenTheDialogGoes) {
  json::array lockers;
  for (int i = 0; i < 10000; ++i)
    lockers.push_back(Locker("Quest", "q-" + std::to_string(i), Currency("Gems", 1)));
  SetLockers(lockers);
  ASSERT_TRUE(Prefetch());
  ASSERT_EQ(listener->CachedLockerItems()->size(), 10000u);
  listener->ShowRewards(Source::None);
  // Waits for an item to be on screen, not just for the dialog, because the claim counted at the
  // end belongs to that item.
  ASSERT_TRUE(RunUntil([&] { return Top<RewardsDialog>() && Top<RewardsDialog>()->CurrentSkuAsset(); }));
  EXPECT_EQ(Top<RewardsDialog>()->DisplayItems().size(), 10000u);
  stack->Clear();  // the player leaves the screen
  // With the dialog gone WhileOpen stops waiting, and ShowCached sets the flag although most items
  // were not shown.
  ASSERT_TRUE(RunUntil([&] { return listener->FinishedRewards(); }));
  EXPECT_EQ(Claims(), 1u) << "only the item on screen was claimed; the rest wait in the lockers";
}

}  // namespace
}  // namespace Corvane::Test
