#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/BundleRewardsDialog.h"
#include "rewards/CardExplosion.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/JumpToPacks.h"
#include "rewards/MultiCardPresentationDialog.h"
#include "rewards/PackButton.h"
#include "rewards/PackOpener.h"
#include "rewards/RewardScreensTestSupport.h"
#include "rewards/RewardsDialog.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;

json::object Pack() {
  return {{"SkuId", "sku-pack"},
          {"UiAsset", "UnopenedPackSkuAsset"},
          {"MetaData", {{"Type", "UnopenedPackMetaData"}}}};
}

using PackWidgetsTest = RewardScreensTest;

TEST_F(PackWidgetsTest, ThePackButtonCountsWaitingPacksAndOpensTheDialogOnlyWhenThereAreSome) {
  struct Case {
    int packs;
    bool interactable;
  } cases[] = {{0, false}, {2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packs);
    json::array lockers;
    for (int i = 0; i < c.packs; ++i) lockers.push_back(Locker("CardPack", "p" + std::to_string(i), Pack()));
    SetLockers(lockers);
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("PackButton");
    auto button = g->AddComponent<PackButton>();
    button->_packCount = Child(*g, "Count")->AddComponent<engine::Text>();
    button->_packButton = Child(*g, "Button")->AddComponent<engine::Button>();
    button->_packOpenDialog = DialogTemplate<PackOpenDialog>("PackOpenDialog");
    // The test's application has no gateway start-up: the count is loaded by hand.
    ASSERT_TRUE(Ended(Run(button->LoadPackInfo())));
    EXPECT_EQ(button->_packCount->text(), std::to_string(c.packs));
    EXPECT_EQ(button->LockerCount(), c.packs);
    EXPECT_EQ(button->_packButton->interactable(), c.interactable);
    button->OnClick();
    EXPECT_EQ(static_cast<bool>(Top<PackOpenDialog>()), c.interactable);
    stack->Clear();
    engine::Destroy(engine::Ref<engine::Object>(g.get()));
    Frame();
  }
}

TEST_F(PackWidgetsTest, TheArrowScrollsToTheTopInTheShareOfTheTimeThatIsLeft) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("JumpToPacks");
  auto arrow = g->AddComponent<JumpToPacks>();
  arrow->_scrollRect = Child(*g, "Scroll")->AddComponent<engine::ScrollRect>();
  arrow->_maxTimeToTop = 1.0f;
  Frame();
  arrow->_scrollRect->SetVerticalNormalizedPosition(0.25f);
  const float position = arrow->_scrollRect->verticalNormalizedPosition();
  arrow->OnClick();
  EXPECT_NEAR(arrow->TimeToTop(), 1.0f - position, 1e-4f);
  EXPECT_FALSE(arrow->_scrollRect->vertical) << "the player cannot scroll meanwhile";
  ASSERT_TRUE(RunUntil([&] { return !arrow->GoingUp(); }, 0.05f));
  EXPECT_TRUE(arrow->_scrollRect->vertical);
}

TEST_F(PackWidgetsTest, ABundleOfOnlyCurrenciesIsClaimedInOneCallAndTheDialogCloses) {
  auto bundleTemplate = DialogTemplate<BundleRewardsDialog>("BundleRewardsDialog");
  bundleTemplate->_rewardsDialog = rewardsTemplate;
  bundleTemplate->_cardPresentationDialog = DialogTemplate<MultiCardPresentationDialog>("CardsDialog");
  SetLockers({Locker("Store", "g", Currency("Gold", 5)), Locker("Store", "m", Currency("Gems", 6))});
  const int64_t gold = WalletGold();
  std::vector<LockerItem> items;
  for (const char* id : {"g", "m"}) {
    LockerItem item;
    item.LockerId = id;
    item.Sku = platform::json::FromValue<SkuDescriptor>(id == std::string("g") ? Currency("Gold", 5)
                                                                               : Currency("Gems", 6));
    items.push_back(item);
  }
  engine::Ref<BundleRewardsDialog> dialog = bundleTemplate->Show(items);
  ASSERT_TRUE(RunUntil([&] { return !dialog; }));
  EXPECT_EQ(CountTo("locker_claim_lockers_by_id_v2.1"), 1u);
  EXPECT_EQ(WalletGold(), gold + 5);
  EXPECT_FALSE(Top<RewardsDialog>()) << "no heroes, no full meter: nothing else opens";
}

TEST_F(PackWidgetsTest, TheCardExplosionShowsTheKeyRewardUnclaimedAndClaimsTheBaseCards) {
  SetLockers(
      {Locker("BaseCards", "b1", Currency("Gold", 1)), Locker("BaseCards", "b2", Currency("Gold", 2))});
  engine::Ref<CardExplosionLoader> loader = Add<CardExplosionLoader>();
  auto explosionTemplate = DialogTemplate<CardExplosionDialog>("CardExplosionDialog");
  explosionTemplate->_rewardsDialog = rewardsTemplate;
  engine::Ref<CardExplosionDialog> dialog = explosionTemplate->Show();
  Pass(0.5f, 0.05f);
  EXPECT_TRUE(dialog) << "waits for the preload";
  loader->StartCardLoad();
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Top<RewardsDialog>()); }));
  EXPECT_EQ(Top<RewardsDialog>()->LockerItems().front().Sku.Name, "WRBuck");
  ASSERT_TRUE(ClickThroughRewards());
  ASSERT_TRUE(RunUntil([&] { return !dialog || !dialog->IsOpen(); }))
      << dialog->ClaimsDone() << " claims " << Claims() << " listings " << Listings();
  EXPECT_EQ(CountTo("locker_claim_locker_by_id_v2.1"), 2u) << "the base cards one by one";
  EXPECT_EQ(Claims(), 2u) << "the key reward has no locker and is not claimed";
}

}  // namespace
}  // namespace Corvane::Test
