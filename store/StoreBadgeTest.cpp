/*
 * Drives both badges through a real InventoryViewModel on the in-memory gateway and reads the
 * result from the icon's active state. RunUntil waits for an icon that has to change, while Pass
 * lets half a second go by to show that an icon stays, or has gone, dark.
 */
#include "store/StoreBadge.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "rewards/InventoryViewModel.h"
#include "rewards/MetaTestSupport.h"

namespace Corvane::Test {
namespace {

// The badges on the menus' view models, the gateway's lockers holding two
// unopened packs.
class StoreBadgeTest : public MetaTest {
 protected:
  StoreBadgeTest() : MetaTest(GatewayLink::InMemory) {}
  void SetUp() override {
    MetaTest::SetUp();
    // The two packs are stored before a test adds its view model, so the first locker request
    // already finds them.
    store.Set(
        "lockers",
        boost::json::parse(
            R"([{"type":"CardPack","lockerId":"p-1","sku":{"SkuId":"pack","UiAsset":"UnopenedPackSkuAsset"}},)"
            R"({"type":"CardPack","lockerId":"p-2","sku":{"SkuId":"pack","UiAsset":"UnopenedPackSkuAsset"}}])"));
  }
  template <class Badge>
  engine::Ref<Badge> NewBadge() {
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("Badge");
    auto badge = g->AddComponent<Badge>();
    // The badge's start routine hides the icon, so the icon has to be in place before that routine
    // runs.
    badge->_badgeIcon = engine::GameObject::Create("Icon");
    return badge;
  }
  bool Lit(const engine::GameObject& icon) { return icon.activeSelf(); }
};

TEST_F(StoreBadgeTest, WaitingPacksLightTheStoreBadgeUntilTheStoreIsSeen) {
  // The badge comes before the view model on purpose: its start routine is left waiting, so
  // ShouldBeOn is true while the icon stays dark.
  auto badge = NewBadge<StoreBadge>();
  Pass(0.5f);
  EXPECT_TRUE(badge->ShouldBeOn()) << "no view model yet";
  EXPECT_FALSE(Lit(*badge->_badgeIcon)) << "but nothing is shown before the first update";

  auto inventory = Add<InventoryViewModel>();
  ASSERT_TRUE(RunUntil([&] { return Lit(*badge->_badgeIcon); })) << "two packs wait in the lockers";

  // Viewing updates the badge without asking the lockers, so the two packs don't keep it lit.
  inventory->StoreViewed();
  Pass(0.5f);
  EXPECT_FALSE(Lit(*badge->_badgeIcon)) << "seen: out even with packs waiting";

  inventory->InvalidateCollectionInventory();
  EXPECT_TRUE(RunUntil([&] { return Lit(*badge->_badgeIcon); }))
      << "a collection change finds the packs again";

  inventory->StoreViewed();
  Pass(0.5f);
  // The packs are still there; with the watch off the same collection change skips the lockers and
  // only the offers count.
  badge->_watchLocker = false;
  inventory->InvalidateCollectionInventory();
  Pass(0.5f);
  EXPECT_FALSE(Lit(*badge->_badgeIcon)) << "without the locker watch only new offers light it";
}

TEST_F(StoreBadgeTest, TheDailyDealsBadgeFollowsTheDailySection) {
  auto inventory = Add<InventoryViewModel>();
  auto badge = NewBadge<DailyDealsBadge>();
  Pass(0.5f);
  // No catalogue has been received yet, so there are no daily offers to announce.
  EXPECT_FALSE(Lit(*badge->_badgeIcon));

  StoreInventory catalogue;
  catalogue.Sections.resize(1);
  catalogue.Sections[0].Name = "Daily";
  // Offers are nested lists: this is one group holding one offer, reached below as [0][0].
  catalogue.Sections[0].StoreSkus = {{StoreSku{}}};
  catalogue.Sections[0].StoreSkus[0][0].ID = "deal-1";
  inventory->StoreReceived(catalogue);
  ASSERT_TRUE(RunUntil([&] { return Lit(*badge->_badgeIcon); }));

  badge->MarkDailyDealsAsSeen();
  ASSERT_TRUE(RunUntil([&] { return !Lit(*badge->_badgeIcon); }));

  // The same catalogue again, still with "deal-1": receiving it must not count as new. Only the
  // changed ID further down does.
  inventory->StoreReceived(catalogue);
  Pass(0.5f);
  EXPECT_FALSE(Lit(*badge->_badgeIcon)) << "the same deals stay seen";
  catalogue.Sections[0].StoreSkus[0][0].ID = "deal-2";
  inventory->StoreReceived(catalogue);
  EXPECT_TRUE(RunUntil([&] { return Lit(*badge->_badgeIcon); })) << "new deals light it again";
}

}  // namespace
}  // namespace Corvane::Test
