/*
 * Runs the pack button, the scroll arrow, the bundle rewards dialog and the card explosion on
 * objects built in code. Where rewards are involved, the fixture's lockers are filled before the
 * widget or dialog reads them. The tests then run routines or let time pass until a condition
 * holds, and check the widgets, the dialogs on the stack, the wallet and the number of claim
 * calls. Dialogs are opened from templates, whose references must be set before Show.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "platform/json/Json.h"
#include "rewards/BundleRewardsDialog.h"
#include "rewards/CardExplosion.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/JumpToPacks.h"
#include "rewards/MultiCardPresentationDialog.h"
#include "rewards/MultiCardPresentationStandalone.h"
#include "rewards/PackButton.h"
#include "rewards/PackCard.h"
#include "rewards/PackOpener.h"
#include "rewards/RewardScreensTestSupport.h"
#include "rewards/RewardsDialog.h"
#include "store/StoreConfigViewModel.h"
#include "tutorial/FeatureControl.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;

// The SKU of one unopened pack. The tests put it in "CardPack" lockers whose ids, such as p0 and
// p1, tell the packs apart.
json::object Pack() {
  return {{"SkuId", "sku-pack"},
          {"UiAsset", "UnopenedPackSkuAsset"},
          {"MetaData", {{"Type", "UnopenedPackMetaData"}}}};
}

using PackWidgetsTest = RewardScreensTest;

// Zero packs is the edge case: the count must read 0, the button must be off and a click must open
// nothing. Two packs must turn all three around.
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
    // Top gives an empty reference when no such dialog is open, so one comparison covers both
    // cases.
    EXPECT_EQ(static_cast<bool>(Top<PackOpenDialog>()), c.interactable);
    // The dialog and the button of this case go before the next case builds its own.
    stack->Clear();
    engine::Destroy(engine::Ref<engine::Object>(g.get()));
    Frame();
  }
}

// The count and the lock are separate conditions. The count of 2 is taken while the button is
// locked, and must reach the button when the lock lifts, with no second load.
TEST_F(PackWidgetsTest, ATutorialLockedPackButtonStaysLockedAndTakesTheCountOnceUnlocked) {
  engine::Ref<RecordingMetaNue> nue = InstallTutorial();
  SetLockers({Locker("CardPack", "p0", Pack()), Locker("CardPack", "p1", Pack())});
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("PackButton");
  auto button = g->AddComponent<PackButton>();
  button->_packButton = Child(*g, "Button")->AddComponent<engine::Button>();
  button->_featureControl = g->AddComponent<FeatureControl>();
  FeatureControlButtonLock lock;
  // The lock ties the button to the PackOpen bit of the enable state; a state of Main alone keeps
  // it locked.
  lock.Selector = SharedConstants::MenuState::PackOpen;
  lock.Target = button->_packButton;
  button->_featureControl->ButtonLocks.push_back(lock);
  Frame();
  nue->SetEnableState(SharedConstants::MenuState::Main);
  EXPECT_FALSE(button->_packButton->interactable()) << "locked from the start";
  ASSERT_TRUE(Ended(Run(button->LoadPackInfo())));
  EXPECT_EQ(button->LockerCount(), 2);
  EXPECT_FALSE(button->_packButton->interactable()) << "packs wait, but the tutorial holds the button";
  // The two bits are joined as integers and cast back to the enum: Main stays enabled and PackOpen
  // is added, which lifts the lock.
  nue->SetEnableState(
      static_cast<SharedConstants::MenuState>(static_cast<int32_t>(SharedConstants::MenuState::Main) |
                                              static_cast<int32_t>(SharedConstants::MenuState::PackOpen)));
  Frame();
  EXPECT_TRUE(button->_packButton->interactable()) << "unlocked, the button takes the waiting packs";
  engine::Destroy(engine::Ref<engine::Object>(g.get()));
  Frame();
}

// A trip over the whole height takes _maxTimeToTop, and a shorter one its share: from position
// 0.25 with 1 second, 0.75 seconds are left.
TEST_F(PackWidgetsTest, TheArrowScrollsToTheTopInTheShareOfTheTimeThatIsLeft) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("JumpToPacks");
  auto arrow = g->AddComponent<JumpToPacks>();
  arrow->_scrollRect = Child(*g, "Scroll")->AddComponent<engine::ScrollRect>();
  arrow->_maxTimeToTop = 1.0f;
  Frame();
  arrow->_scrollRect->SetVerticalNormalizedPosition(0.25f);
  // Read back instead of taken as 0.25, so the expected time follows the position that the scroll
  // rect really reports.
  const float position = arrow->_scrollRect->verticalNormalizedPosition();
  arrow->OnClick();
  EXPECT_NEAR(arrow->TimeToTop(), 1.0f - position, 1e-4f);
  EXPECT_FALSE(arrow->_scrollRect->vertical) << "the player cannot scroll meanwhile";
  ASSERT_TRUE(RunUntil([&] { return !arrow->GoingUp(); }, 0.05f));
  // Scrolling is handed back to the player once the arrow has arrived.
  EXPECT_TRUE(arrow->_scrollRect->vertical);
}

// Gold and gems need no card presentation, so a single batch call must take both lockers, and the
// wallet's gold must rise by 5.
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
    // The id is a plain C string, so one side is made a std::string to compare the text and not
    // the addresses. The item must carry the same SKU as its locker.
    item.Sku = platform::json::FromValue<SkuDescriptor>(id == std::string("g") ? Currency("Gold", 5)
                                                                               : Currency("Gems", 6));
    items.push_back(item);
  }
  engine::Ref<BundleRewardsDialog> dialog = bundleTemplate->Show(items);
  // The reference tests false once the dialog is gone, which is the closing awaited here.
  ASSERT_TRUE(RunUntil([&] { return !dialog; }));
  EXPECT_EQ(CountTo("locker_claim_lockers_by_id_v2.1"), 1u);
  EXPECT_EQ(WalletGold(), gold + 5);
  EXPECT_FALSE(Top<RewardsDialog>()) << "no heroes, no full meter: nothing else opens";
}

// Two face-down cards and a currency share one bundle. The cards must be claimed and shown first,
// and the gold claimed after them, with no locker claimed twice.
TEST_F(PackWidgetsTest, ABundlesFaceDownCardsArePresentedInTheClaimsOrderThenTheRestIsClaimed) {
  Add<UI::Store::StoreConfigViewModel>();
  auto cardsTemplate = DialogTemplate<MultiCardPresentationDialog>("CardsDialog");
  engine::Ref<engine::GameObject> holder = Child(cardsTemplate->gameObject(), "Presentation");
  auto presentation = holder->AddComponent<MultiCardPresentationStandalone>();
  presentation->_parentDialog = cardsTemplate;
  engine::Ref<engine::GameObject> layout = Child(*holder, "Layout2");
  for (int i = 0; i < 2; ++i) Child(*layout, "Slot" + std::to_string(i))->AddComponent<PackCard>();
  // One layout with id 2 and two slots, enough for the bundle's two cards.
  presentation->_cardLayoutIds = {2};
  presentation->_cardLayouts = {layout};
  cardsTemplate->_cardPresentation = presentation;
  auto bundleTemplate = DialogTemplate<BundleRewardsDialog>("BundleRewardsDialog");
  bundleTemplate->_rewardsDialog = rewardsTemplate;
  bundleTemplate->_cardPresentationDialog = cardsTemplate;
  // The influence goes in as text, while the checks further down expect numbers from it.
  auto faceDown = [](const char* id, int influence) {
    return json::object{{"SkuId", "u"},
                        {"UiAsset", "UnknownCardSkuAsset"},
                        {"MetaData",
                         {{"Type", "SingleCardMetaData"},
                          {"Id", id},
                          {"VariationId", ""},
                          {"Influence", std::to_string(influence)}}}};
  };
  // card-2 stands before card-1, so a presentation sorted by id would fail the check on the first
  // card.
  json::array lockers{Locker("Store", "u-2", faceDown("card-2", 3)),
                      Locker("Store", "u-1", faceDown("card-1", 4)),
                      Locker("Store", "g", Currency("Gold", 9))};
  SetLockers(lockers);
  std::vector<LockerItem> items;
  for (const json::value& l : lockers) {
    LockerItem item;
    item.LockerId = l.at("lockerId").as_string().c_str();
    item.Sku = platform::json::FromValue<SkuDescriptor>(l.at("sku"));
    items.push_back(item);
  }
  const int64_t gold = WalletGold();
  engine::Ref<BundleRewardsDialog> dialog = bundleTemplate->Show(items);
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Top<MultiCardPresentationDialog>()); }));
  engine::Ref<MultiCardPresentationStandalone> shown = Top<MultiCardPresentationDialog>()->_cardPresentation;
  // Also stops when the presentation is gone, so that the assertion below reports an early close
  // before anything reads through an empty reference.
  ASSERT_TRUE(RunUntil([&] { return !shown || shown->CurrentCardIndex() == 2; }));
  ASSERT_TRUE(shown) << "the presentation closed before dealing";
  ASSERT_EQ(shown->Cards().size(), 2u);
  EXPECT_EQ(shown->Cards()[0]->CardId(), "card-2") << "the claim result's order";
  EXPECT_EQ(shown->Cards()[1]->Influence, 4);
  EXPECT_EQ(shown->DealtFaces(), (std::vector<bool>{true, true}));
  // The sum over both cards, 3 + 4.
  EXPECT_EQ(shown->InfluenceEarned(), 7);
  const auto faceDownCards = shown->FaceDownPackCards();  // a copy: each tap takes one out
  for (const auto& card : faceDownCards) card->Tap();
  Pass(0.3f, 0.05f);
  // Dismisses the cards; the bundle dialog is then expected to claim the rest and close.
  shown->NextPack();
  ASSERT_TRUE(RunUntil([&] { return !dialog; })) << "the bundle dialog closes after the cards";
  // Only the currency locker adds gold, so the rise is 9 whatever the cards bring.
  EXPECT_EQ(WalletGold(), gold + 9);
  EXPECT_TRUE(store.Get("lockers").as_array().empty()) << "the cards once, the rest once";
  EXPECT_TRUE(Errors().empty()) << "no locker was claimed twice";
}

// The two base cards sit in lockers, while the key reward "WRBuck" is shown without one.
TEST_F(PackWidgetsTest, TheCardExplosionShowsTheKeyRewardUnclaimedAndClaimsTheBaseCards) {
  SetLockers(
      {Locker("BaseCards", "b1", Currency("Gold", 1)), Locker("BaseCards", "b2", Currency("Gold", 2))});
  engine::Ref<RecordingMetaNue> nue = InstallTutorial();
  engine::Ref<CardExplosionLoader> loader = Add<CardExplosionLoader>();
  auto explosionTemplate = DialogTemplate<CardExplosionDialog>("CardExplosionDialog");
  explosionTemplate->_rewardsDialog = rewardsTemplate;
  engine::Ref<CardExplosionDialog> dialog = explosionTemplate->Show();
  // Half a second passes with the card load not started: the dialog must still be there.
  Pass(0.5f, 0.05f);
  EXPECT_TRUE(dialog) << "waits for the preload";
  EXPECT_EQ(nue->DialogContext(), SharedConstants::MenuContext::CardExplosion)
      << "the tutorial knows the step";
  // Starting the load ends the dialog's wait, and the rewards dialog can open.
  loader->StartCardLoad();
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Top<RewardsDialog>()); }));
  EXPECT_EQ(Top<RewardsDialog>()->LockerItems().front().Sku.Name, "WRBuck");
  ASSERT_TRUE(ClickThroughRewards());
  // The dialog may be gone or merely closed, so the reference is tested before IsOpen. The message
  // reads the dialog only on failure, when it still exists.
  ASSERT_TRUE(RunUntil([&] { return !dialog || !dialog->IsOpen(); }))
      << dialog->ClaimsDone() << " claims " << Claims() << " listings " << Listings();
  // Two single claims and two claims in total: a claim for the key reward would make the total 3.
  EXPECT_EQ(CountTo("locker_claim_locker_by_id_v2.1"), 2u) << "the base cards one by one";
  EXPECT_EQ(Claims(), 2u) << "the key reward has no locker and is not claimed";
}

}  // namespace
}  // namespace Corvane::Test
