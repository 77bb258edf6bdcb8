/*
 * Drives the card presentations of the standalone dialog, the pack opener and the league chest
 * through a fake backend, and checks what they deal, show, claim and close. A test builds its
 * dialog template by hand from bare objects, shows it, then alternates between waiting with
 * RunUntil and acting through calls such as Tap, NextPack or ClosePack. Waiting comes before
 * checking because dealing, claiming and closing are spread over frames. The tests share the store
 * behind the gateway: lockers put in by SetLockers are claimed by the dialogs, so an empty locker
 * list at the end shows that nothing was left behind.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "audio/MultiCardPresentationVOManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "rewards/ChestDialog.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/MultiCardPresentationChest.h"
#include "rewards/MultiCardPresentationDialog.h"
#include "rewards/MultiCardPresentationStandalone.h"
#include "rewards/PackCard.h"
#include "rewards/PackOpener.h"
#include "rewards/RewardPopupController.h"
#include "rewards/RewardScreensTestSupport.h"
#include "rewards/RewardsDialog.h"
#include "store/StoreConfigViewModel.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;
using Cards = std::vector<std::shared_ptr<RewardContext>>;

// Names run from prefix0 to prefix(n-1) and each card carries the same influence, so a batch's
// total is its size times influence: six cards of 2 give 12.
Cards MakeCards(int n, const std::string& prefix, int influence = 0) {
  Cards cards;
  for (int i = 0; i < n; ++i)
    cards.push_back(std::make_shared<RewardContext>(prefix + std::to_string(i), 0, "", influence));
  return cards;
}

// The influence belongs to the pack as a whole, not to a card: Pack(3, 10) earns 10, not 30. With
// cards at 0 the variations array is empty, which is the pack of no cards used further down.
json::object Pack(int cards, int influence) {
  json::array variations;
  for (int i = 0; i < cards; ++i)
    variations.push_back(json::object{{"cardId", "card-" + std::to_string(i)}, {"variationId", ""}});
  return {{"SkuId", "sku-pack"},
          {"UiAsset", "UnopenedPackSkuAsset"},
          {"MetaData",
           {{"Type", "UnopenedPackMetaData"}, {"cardVariations", variations}, {"influence", influence}}}};
}

// The card presentations over the gateway, without pack models or card
// views: the slots are bare card slots, so what a player sees is the faces
// dealt, the buttons shown and the dialogs open.
class CardPresentationTest : public RewardScreensTest {
 protected:
  // A fatal assertion in the base SetUp only leaves that function, so the failure has to be asked
  // for here before building on a half-made fixture.
  void SetUp() override {
    RewardScreensTest::SetUp();
    if (HasFatalFailure()) return;
    Add<UI::Store::StoreConfigViewModel>();
  }
  // A template because it needs nothing of the presentation but a _packCards list. Slots are
  // appended in order, so slot i is the child named "Card" followed by i.
  template <class P>
  void AddSlots(P& presentation, engine::GameObject& under, int count) {
    for (int i = 0; i < count; ++i)
      presentation._packCards.push_back(Child(under, "Card" + std::to_string(i))->AddComponent<PackCard>());
  }
  // The button starts inactive, so a later Shown can only be true if the presentation itself has
  // switched it on.
  engine::Ref<engine::Button> Button(engine::GameObject& under, const std::string& name) {
    engine::Ref<engine::Button> button = Child(under, name)->AddComponent<engine::Button>();
    button->gameObject().SetActive(false);
    return button;
  }
  // Taps every dealt face-down card.
  static void RevealAll(MultiCardPresentationBase& presentation) {
    // The face-down cards are collected into a copy before the first tap, since a tap turns a card
    // and so changes what FaceDownPackCards answers.
    const auto faceDown = presentation.FaceDownPackCards();
    for (const auto& card : faceDown) card->Tap();
  }
  static bool Shown(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject().activeSelf();
  }
  // Reads the whole config, replaces one field and writes it back, so the other store settings
  // stay as they were. It has to run before the cards whose faces it decides are dealt.
  void SetStoreThreshold(int minimumRarity) {
    json::value config = store.Get("storeConfig");
    config.as_object()["minimumRarity"] = minimumRarity;
    store.Set("storeConfig", config);
  }
};

TEST_F(CardPresentationTest, BatchesOfSixFaceDownThenTheRestFaceUpEachOnTheLayoutOfItsSize) {
  engine::Ref<engine::GameObject> root = engine::Template::NewRoot("CardsDialog");
  root->AddComponent<engine::RectTransform>();
  auto dialogTemplate = root->AddComponent<MultiCardPresentationDialog>();
  engine::Ref<engine::GameObject> holder = Child(*root, "Presentation");
  // The holder stays inactive until its fields, layouts and slots are in place, so the
  // presentation does not become active half wired.
  holder->SetActive(false);
  auto presentation = holder->AddComponent<MultiCardPresentationStandalone>();
  presentation->_parentDialog = dialogTemplate;
  presentation->_doneButton = Button(*root, "Done");
  // The two lists run in parallel: id 3 stands beside Layout3, which has three slots. With ids 1
  // to 6, a batch of any size up to the maximum finds a layout with exactly one slot per card.
  for (int size = 1; size <= 6; ++size) {
    engine::Ref<engine::GameObject> layout = Child(*holder, "Layout" + std::to_string(size));
    for (int i = 0; i < size; ++i) Child(*layout, "Slot" + std::to_string(i))->AddComponent<PackCard>();
    presentation->_cardLayoutIds.push_back(size);
    presentation->_cardLayouts.push_back(layout);
  }
  dialogTemplate->_cardPresentation = presentation;
  holder->SetActive(true);

  // Eight face-down cards are more than one batch holds and split into 6 and 2. The three face-up
  // cards do not fill up the batch of two but form their own.
  engine::Ref<MultiCardPresentationDialog> dialog =
      dialogTemplate->Show(MakeCards(8, "down-", 2), MakeCards(3, "up-", 5));
  ASSERT_TRUE(dialog);
  engine::Ref<MultiCardPresentationStandalone> shown = dialog->_cardPresentation;
  EXPECT_TRUE(shown->CardsDismissing()) << "no dismissal has run yet";
  struct Batch {
    int size;
    bool faceDown;
    int influence;
  };
  // Influence is counted per batch: 6 x 2 = 12 and 2 x 2 = 4 for the face-down cards, then 3 x 5 =
  // 15 for the face-up ones.
  const Batch batches[] = {{6, true, 12}, {2, true, 4}, {3, false, 15}};
  std::size_t number = 0;
  for (const Batch& b : batches) {
    SCOPED_TRACE(b.size);
    ++number;
    // The number of batches is part of the condition because the other two could still hold for
    // the batch before. The card index reaches the batch size only when its last card has been
    // dealt.
    ASSERT_TRUE(RunUntil([&] {
      return shown->BatchSizes().size() == number && shown->PackInitialized() &&
             shown->CurrentCardIndex() == b.size;
    }));
    EXPECT_EQ(shown->CardCount(), b.size);
    EXPECT_EQ(shown->InfluenceEarned(), b.influence);
    EXPECT_EQ(shown->DealtFaces(), std::vector<bool>(b.size, b.faceDown));
    // Time passes before the check so that a done button that came up without waiting for the taps
    // would be caught. For the face-up batch the same pause is enough for the button to appear.
    Pass(0.3f, 0.05f);
    EXPECT_EQ(Shown(shown->_doneButton), !b.faceDown) << "the done button waits for every face-down card";
    RevealAll(*shown);
    ASSERT_TRUE(RunUntil([&] { return Shown(shown->_doneButton); }));
    // CardsDismissing reads false while the cards fly off and true both before a dismissal and
    // after it, so false right after NextPack means that the flight has begun.
    shown->NextPack();
    EXPECT_FALSE(shown->CardsDismissing());
  }
  EXPECT_EQ(shown->BatchSizes(), (std::vector<int32_t>{6, 2, 3}));
  // The reference turns empty once the dialog is destroyed, so either an empty reference or a
  // closed dialog counts as closed. The same test is used wherever a dialog is expected to go.
  ASSERT_TRUE(RunUntil([&] { return !dialog || !dialog->IsOpen(); })) << "the last batch closes the dialog";
}

TEST_F(CardPresentationTest, TappingAFaceUpCardLiftsItAgainPutsItBackAndAnotherSwapsIt) {
  engine::Ref<engine::GameObject> g = Child(*engine::GameObject::Create("Host"), "Presentation");
  g->SetActive(false);
  auto presentation = g->AddComponent<MultiCardPresentationStandalone>();
  engine::Ref<engine::GameObject> layout = Child(*g, "Layout");
  for (int i = 0; i < 2; ++i) Child(*layout, "Slot" + std::to_string(i))->AddComponent<PackCard>();
  // A single layout of size 2 is enough, as the two face-up cards make one batch of two.
  presentation->_cardLayoutIds = {2};
  presentation->_cardLayouts = {layout};
  g->SetActive(true);
  presentation->SetRewards({}, MakeCards(2, "up-"), false);
  ASSERT_TRUE(RunUntil([&] { return presentation->CurrentCardIndex() == 2; }));
  // The test never fills _packCards itself. The slots come from the layout chosen for the batch,
  // so they are read only after both cards have been dealt.
  const auto& slots = presentation->_packCards;
  slots[0]->Tap();
  EXPECT_EQ(presentation->DisplayCard(), slots[0]);
  slots[1]->Tap();
  EXPECT_EQ(presentation->DisplayCard(), slots[1]) << "another card swaps the lifted one";
  slots[1]->Tap();
  EXPECT_FALSE(presentation->DisplayCard()) << "the lifted card again puts it back";

  Pass(0.3f, 0.05f);
  presentation->NextPack();
  // Just one frame, so that the flight is still under way when the tap comes. Waiting longer could
  // let it end by itself and the tap would prove nothing.
  Frame();
  EXPECT_FALSE(presentation->CardsDismissing());
  presentation->Tap();  // during the cards' flight
  EXPECT_TRUE(presentation->CardsDismissing()) << "a tap skips the flight and ends";
}

// A pack-opening dialog: a pack opener with six slots, done and next buttons.
class PackOpenerTest : public CardPresentationTest {
 protected:
  void SetUp() override {
    CardPresentationTest::SetUp();
    if (HasFatalFailure()) return;
    dialogTemplate = DialogTemplate<PackOpenDialog>("PackOpenDialog");
    engine::GameObject& root = dialogTemplate->gameObject();
    engine::Ref<engine::GameObject> holder = Child(root, "Opener");
    auto opener = holder->AddComponent<PackOpener>();
    opener->_parentDialog = dialogTemplate;
    opener->_doneButton = Button(root, "Done");
    opener->_nextButton = Button(root, "Next");
    AddSlots(*opener, *holder, 6);
    SetStoreThreshold(1);  // every card arrives face down
    // The event is static and outlives the fixture, while the listener captures this. TearDown
    // must therefore remove it, or a later dismissal would call into a destroyed test.
    PackOpener::OnPackDialogDismiss.Add(this, [this] { ++dismissals; });
  }
  void TearDown() override {
    PackOpener::OnPackDialogDismiss.RemoveAll(this);
    CardPresentationTest::TearDown();
  }
  // Looks in the shown instance, not in the template that SetUp wired, and passes true so that an
  // inactive opener is found as well.
  engine::Ref<PackOpener> Opener(const engine::Ref<PackOpenDialog>& dialog) {
    return dialog->gameObject().GetComponentInChildren<PackOpener>(true);
  }

  engine::Ref<PackOpenDialog> dialogTemplate;
  int dismissals = 0;
};

TEST_F(PackOpenerTest,
       EachPackIsClaimedItsCardsComeFaceDownAndAreRevealedAndTheNextIsOfferedWhileOthersWait) {
  // Two packs of different size and influence, so the counts tell which one is open: 3 cards and
  // 10 influence first, then 2 cards and 4.
  SetLockers({Locker("CardPack", "p-1", Pack(3, 10)), Locker("CardPack", "p-2", Pack(2, 4))});
  engine::Ref<PackOpenDialog> dialog = dialogTemplate->Show();
  engine::Ref<PackOpener> opener = Opener(dialog);
  ASSERT_TRUE(RunUntil([&] { return opener->PackInitialized(); }));
  EXPECT_EQ(Claims(), 1u) << "the first waiting pack is claimed while the pack waits closed";
  EXPECT_EQ(opener->CurrentCardIndex(), 0) << "nothing is dealt before the tap";
  opener->Tap();
  ASSERT_TRUE(RunUntil([&] { return opener->CurrentCardIndex() == 3; }));
  EXPECT_EQ(opener->DealtFaces(), std::vector<bool>(3, true));
  EXPECT_EQ(opener->InfluenceEarned(), 10);
  // A full second without a tap shows that the done button is held back by the face-down cards and
  // not merely late.
  Pass(1.0f, 0.05f);
  EXPECT_FALSE(Shown(opener->_doneButton));
  RevealAll(*opener);
  EXPECT_TRUE(opener->FaceDownPackCards().empty());
  EXPECT_TRUE(Shown(opener->_doneButton));
  EXPECT_TRUE(opener->NextButtonShown()) << "a second pack waits";

  opener->NextPack();
  // PackInitialized alone could still be true from the first pack. The second claim ties the wait
  // to the new one.
  ASSERT_TRUE(RunUntil([&] { return Claims() == 2 && opener->PackInitialized(); }));
  EXPECT_EQ(dismissals, 0) << "opening the next pack does not close the dialog";
  opener->Tap();
  ASSERT_TRUE(RunUntil([&] { return opener->CurrentCardIndex() == 2; }));
  Pass(1.0f, 0.05f);
  RevealAll(*opener);
  EXPECT_FALSE(opener->NextButtonShown()) << "the last pack offers no next one";
  opener->ClosePack();
  ASSERT_TRUE(RunUntil([&] { return !dialog || !dialog->IsOpen(); }));
  EXPECT_EQ(dismissals, 1);
  EXPECT_TRUE(store.Get("lockers").as_array().empty());
}

TEST_F(PackOpenerTest, ThePackMakesTheVoiceOverForgetItsLastChoiceAndSlotsTakeHitsOnlyOnceAtRest) {
  // The manager is given an epic card first, and the assertion makes sure that a choice exists.
  // Without it, an empty BestCard after the dialog opens would say nothing.
  engine::Ref<MultiCardPresentationVOManager> vo = Add<MultiCardPresentationVOManager>();
  vo->Initialize({std::make_shared<const VoCard>(VoCard{GameConstants::Rarity::Epic, false, false})});
  ASSERT_TRUE(vo->BestCard()) << "a choice left from an earlier reveal";
  SetLockers({Locker("CardPack", "p-1", Pack(2, 0))});
  engine::Ref<PackOpenDialog> dialog = dialogTemplate->Show();
  engine::Ref<PackOpener> opener = Opener(dialog);
  ASSERT_TRUE(RunUntil([&] { return opener->PackInitialized(); }));
  EXPECT_FALSE(vo->BestCard()) << "the new pack starts its voice-over afresh";

  engine::Ref<PackCard> slot = opener->_packCards.front();
  // The collider is added and switched off by hand, and the idle callback is called directly in
  // place of an animation. The second call after DisableClick shows that a card once made
  // unclickable stays so when it comes to rest again.
  auto collider = slot->gameObject().AddComponent<engine::BoxCollider>();
  collider->SetEnabled(false);
  slot->OnIdleStateReached();
  EXPECT_TRUE(collider->enabled()) << "at rest the card takes hits";
  EXPECT_TRUE(slot->ClickEnabled());
  slot->DisableClick();
  EXPECT_FALSE(collider->enabled());
  EXPECT_FALSE(slot->ClickEnabled());
  slot->OnIdleStateReached();
  EXPECT_FALSE(collider->enabled()) << "only the first rest enables it";
  dialog->Dismiss();
}

TEST_F(PackOpenerTest, APackOfNoCardsOrOfMoreThanTheSlotsIsHandledAndNothingWaitsForEver) {
  // The two ends of the range: a pack of 0 has nothing to deal and closes the dialog, while a pack
  // of 100 fills the six slots of the fixture and stops there.
  struct Case {
    int cards;
    bool stays;  // the dialog stays open to deal
    int dealt;
  } cases[] = {{0, false, 0}, {100, true, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards);
    SetLockers({Locker("CardPack", "p", Pack(c.cards, 0))});
    engine::Ref<PackOpenDialog> dialog = dialogTemplate->Show();
    engine::Ref<PackOpener> opener = Opener(dialog);
    if (!c.stays) {
      ASSERT_TRUE(RunUntil([&] { return !dialog || !dialog->IsOpen(); })) << "no cards: the dialog closes";
      continue;
    }
    ASSERT_TRUE(RunUntil([&] { return opener->PackInitialized(); }));
    opener->Tap();
    ASSERT_TRUE(RunUntil([&] { return opener->CurrentCardIndex() == c.dealt; }));
    // The index has already reached 6 here. Letting more time pass and checking again catches a
    // seventh card dealt late.
    Pass(1.0f, 0.05f);
    EXPECT_EQ(opener->CurrentCardIndex(), c.dealt) << "one card per slot";
    RevealAll(*opener);
    opener->ClosePack();
    ASSERT_TRUE(RunUntil([&] { return !dialog || !dialog->IsOpen(); }));
  }
  EXPECT_TRUE(store.Get("lockers").as_array().empty()) << "both packs were claimed";
}

TEST_F(PackOpenerTest, WithNoWaitingPackTheDialogClosesAtOnce) {
  engine::Ref<PackOpenDialog> dialog = dialogTemplate->Show();
  ASSERT_TRUE(RunUntil([&] { return !dialog || !dialog->IsOpen(); }));
  // No locker means no claim: the dialog closes without asking for one.
  EXPECT_EQ(Claims(), 0u);
}

// A chest dialog: a chest model without animator, the landscape card
// presentation and the embedded reward popup.
TEST_F(CardPresentationTest, TheChestRevealsItsCardsThenProceedsToTheCurrencyRewardsAndCloses) {
  auto chestTemplate = DialogTemplate<ChestDialog>("ChestDialog");
  engine::GameObject& root = chestTemplate->gameObject();
  engine::Ref<engine::GameObject> holder = Child(root, "Cards");
  holder->SetActive(false);
  auto presentation = holder->AddComponent<MultiCardPresentationChest>();
  presentation->_doneButton = Button(root, "Done");
  AddSlots(*presentation, *holder, 3);
  // Both orientations share one presentation, so the test does not depend on how the screen is
  // turned.
  chestTemplate->_cardPresentationLandscape = presentation;
  chestTemplate->_cardPresentationPortrait = presentation;
  engine::Ref<engine::GameObject> popupObject = Child(root, "Popup");
  popupObject->SetActive(false);
  auto popup = popupObject->AddComponent<RewardPopupController>();
  popup->DetailItemLocation = Child(*popupObject, "Item")->GetComponent<engine::RectTransform>();
  chestTemplate->_popupController = popup;
  // The model has no animator, so the dialog's own click routine ends without opening the chest.
  // The test opens the pack on the presentation directly instead.
  engine::Ref<engine::GameObject> model = Child(root, "league-play");
  model->SetActive(false);
  chestTemplate->_chestNames = {"league-play"};
  chestTemplate->_chestModels = {model};

  // The influence is given as a string and still has to be read as a number: two such cards make
  // the 14 expected below.
  json::object card{{"SkuId", "c"},
                    {"UiAsset", "SingleCardSkuAsset"},
                    {"MetaData", {{"Type", "SingleCardMetaData"}, {"Id", "card-1"}, {"Influence", "7"}}}};
  SetLockers({Locker("OpenedLeagueChest", "c-1", card), Locker("OpenedLeagueChest", "c-2", card),
              Locker("OpenedLeagueChest", "gold", Currency("Gold", 40))});
  const int64_t gold = WalletGold();
  // The unknown name makes the dialog fall back to the "league-play" model, the only one set up
  // here.
  engine::Ref<ChestDialog> dialog = chestTemplate->Show("no-such-chest");
  ASSERT_TRUE(RunUntil([&] { return dialog->CardData().has_value(); }));
  EXPECT_EQ(dialog->CardData()->size(), 2u);
  engine::Ref<MultiCardPresentationChest> cards = dialog->CurrentPresentation();
  // Three lockers but two claims: the gold is not a card and stays unclaimed until the popup's
  // turn.
  ASSERT_TRUE(RunUntil([&] { return Claims() == 2 && cards->PackInitialized(); }))
      << "each card claimed on its own: " << Claims() << " " << cards->PackInitialized() << " "
      << cards->isActiveAndEnabled() << " in dialog " << (cards->transform().parent() == &dialog->transform())
      << " count " << cards->CardCount() << " chest " << static_cast<bool>(cards->_chestDialog);
  EXPECT_EQ(cards->InfluenceEarned(), 14);
  cards->OpenChestPack();
  ASSERT_TRUE(RunUntil([&] { return cards->CurrentCardIndex() == 2; }));
  Pass(0.3f, 0.05f);
  cards->ClosePack();
  ASSERT_TRUE(RunUntil([&] { return dialog->_popupController->gameObject().activeSelf(); }))
      << "the cards gone, the popup shows the rest";
  engine::Ref<RewardPopupController> shownPopup = dialog->_popupController;
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(shownPopup->CurrentSkuAsset()); }));
  EXPECT_EQ(shownPopup->DisplayItems().size(), 1u);
  // The number of clicks the popup needs is left open, up to four. The loop stops as soon as the
  // dialog is gone, because the popup is its child and goes with it.
  for (int i = 0; i < 4 && dialog; ++i) {
    shownPopup->Click();
    Pass(0.1f, 0.02f);
  }
  ASSERT_TRUE(RunUntil([&] { return !dialog || !dialog->IsOpen(); }));
  EXPECT_EQ(WalletGold(), gold + 40);
  EXPECT_TRUE(store.Get("lockers").as_array().empty());
}

}  // namespace
}  // namespace Corvane::Test
