#include "rewards/InventoryViewModel.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/PlayerPreferences.h"
#include "progression/leagues/LeagueViewModel.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/MetaTestSupport.h"

namespace Corvane::Test {
namespace {

using gateway::ScriptedReply;
using LockerType = GameConstants::LockerType;
namespace json = boost::json;

// Counts the raises of every inventory event, in order.
struct EventTrace {
  explicit EventTrace(InventoryViewModel& vm) {
    auto add = [this](engine::Event<>& e, std::string name) {
      e.Add(this, [this, name] { trace.push_back(name); });
    };
    add(vm.PlayerInventoryUpdated, "wallet");
    add(vm.CollectionInventoryUpdated, "collection");
    add(vm.UpdateForge, "forge");
    add(vm.OnPurchaseUpdated, "purchase");
    add(vm.OnStoreHasNewContents, "storeNew");
    add(vm.OnDailyHasNewContents, "dailyNew");
    add(vm.OnStoreViewed, "storeViewed");
  }
  std::vector<std::string> trace;
};

class InventoryViewModelTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    inventory = Add<InventoryViewModel>();
    influence = Add<InfluenceViewModel>();
    league = Add<LeagueViewModel>();
    Frame();
  }
  engine::Ref<InventoryViewModel> inventory;
  engine::Ref<InfluenceViewModel> influence;
  engine::Ref<LeagueViewModel> league;
};

TEST_F(InventoryViewModelTest, TheWalletIsCachedUntilInvalidatedAndAClaimShowsInTheNextWallet) {
  auto wallet = inventory->GetUserData();
  EXPECT_EQ(inventory->GetUserData(), wallet) << "one request while loading";
  ASSERT_TRUE(Await(wallet));
  EXPECT_EQ(wallet->Result().CurrencyCoins, 1000);
  EXPECT_FALSE(wallet->Result().PlayerLevelProgress) << "absent, not zero";
  EXPECT_EQ(inventory->GetUserData(), wallet);

  auto quests = inventory->GetLockerItems(LockerType::Quest);
  ASSERT_TRUE(Await(quests));
  ASSERT_TRUE(quests->Result());
  ASSERT_EQ(quests->Result()->size(), 1u);
  EXPECT_EQ(server.RequestsTo(store.Path("locker_get_lockers_by_type_v2.0")).at(0).body,
            R"({"types":["Quest"]})");

  EventTrace events(*inventory);
  auto claim = inventory->ClaimLockerItem(quests->Result()->front());
  ASSERT_TRUE(Await(claim));
  EXPECT_TRUE(claim->Result());
  EXPECT_EQ(server.RequestsTo(store.Path("locker_claim_locker_by_id_v2.1")).at(0).body,
            R"({"id":"locker-1"})");
  EXPECT_EQ(events.trace, std::vector<std::string>{"wallet"}) << "a gold item drops the wallet only";
  auto after = inventory->GetUserData();
  EXPECT_NE(after, wallet);
  ASSERT_TRUE(Await(after));
  EXPECT_EQ(after->Result().CurrencyCoins, 1025);
}

}  // namespace
}  // namespace Corvane::Test
