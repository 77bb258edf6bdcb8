/*
 * Checks the deck summary, slots, collection row, replace row and list on small scene objects
 * built by hand. MakeInfo and MakeSlot wire up the parts that the components expect, while Icons
 * and Seen flatten the visible state into a string, so one comparison covers images, summary,
 * warning mark and highlight. The DeckRowTest fixture has a validation manager ready before each
 * of its test bodies, and the tests advance asynchronous work through Until or Frame.
 */
#include "decks/DeckCollectionRow.h"

#include <gtest/gtest.h>

#include "decks/DeckCollection.h"
#include "decks/DeckInfo.h"
#include "decks/DeckSlot.h"
#include "decks/DeckTestSupport.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModel.h"
#include "decks/NewDeckDialog.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/InventoryViewModel.h"

namespace Corvane {
namespace {

using Test::CardId;
using Color = SharedConstants::Color;
using Test::Red;

// A deck summary with its six icons and its name text.
engine::Ref<DeckInfo> MakeInfo(const std::string& name) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
  engine::Ref<DeckInfo> info = object->AddComponent<DeckInfo>();
  // Makes a named child object. Icons prints this name, so it has to match the strings the tests
  // expect.
  auto icon = [&](const char* n) {
    engine::Ref<engine::GameObject> o = engine::GameObject::Create(n);
    o->transform().SetParent(&object->transform());
    return o;
  };
  info->WhiteIcon = icon("White");
  info->BlueIcon = icon("Blue");
  info->BlackIcon = icon("Black");
  info->RedIcon = icon("Red");
  info->GreenIcon = icon("Green");
  info->ColorlessIcon = icon("Colorless");
  info->DeckName = object->AddComponent<engine::Text>();
  return info;
}

// Names of the active icons, each followed by a space. The order is that of the list below and not
// that of the deck's colours, so Red, White, Red reads "White Red ". Only the icon's own flag
// counts, not whether a parent is hidden.
std::string Icons(const DeckInfo& info) {
  std::string out;
  for (const auto& icon :
       {info.WhiteIcon, info.BlueIcon, info.BlackIcon, info.RedIcon, info.GreenIcon, info.ColorlessIcon})
    if (icon->activeSelf()) out += icon->name() + " ";
  return out;
}

// A slot with its images, warning mark, highlight and summary.
engine::Ref<DeckSlot> MakeSlot(const std::string& name) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
  engine::Ref<DeckSlot> slot = object->AddComponent<DeckSlot>();
  auto image = [&](const char* n) {
    engine::Ref<engine::GameObject> o = engine::GameObject::Create(n);
    o->transform().SetParent(&object->transform());
    return o->AddComponent<engine::Image>();
  };
  slot->_emptyDeckImage = image("Empty");
  slot->_deckImage = image("Filled");
  slot->_selectionHighlight = image("Highlight");
  slot->_deckWarningImage = engine::GameObject::Create("Warning");
  slot->_deckWarningImage->transform().SetParent(&object->transform());
  slot->_deckInfo = MakeInfo(name + " info");
  slot->_deckInfo->transform().SetParent(&object->transform());
  return slot;
}

// "empty" or "deck <name>", then " warning" and " selected" where shown.
std::string Seen(const DeckSlot& slot) {
  // The empty image decides the reading. The checks after it add a marker when another part
  // disagrees, so a half-updated slot fails the comparison instead of passing as empty or filled.
  std::string out = slot._emptyDeckImage->enabled() ? "empty" : "deck " + slot._deckInfo->DeckName->text();
  // Exactly one of the two images should be on. Equal flags mean both or neither, and either case
  // gets the same marker.
  if (slot._deckImage->enabled() == slot._emptyDeckImage->enabled()) out += " both-images";
  // The summary belongs to a filled slot, so its flag must be the opposite of the empty image's
  // flag.
  if (slot._deckInfo->gameObject().activeSelf() == slot._emptyDeckImage->enabled())
    out += " summary-mismatch";
  if (slot._deckWarningImage->activeSelf()) out += " warning";
  if (slot._selectionHighlight->enabled()) out += " selected";
  return out;
}

// One summary object serves all cases in turn, so each SetDeck must also switch off what the case
// before it switched on: "White Red " fails if the colourless icon of the preceding case stays
// lit.
TEST(DeckInfoTest, IconsFollowTheUnionOfColoursAndNamesShowAsTyped) {
  struct Case {
    const char* name;
    std::vector<Color> colours;
    std::string icons;
  };
  const std::vector<Case> cases = {
      {"no colours", {}, "Colorless "},
      {"colourless only", {Color::Colorless}, "Colorless "},
      {"two colours, one twice", {Color::Red, Color::White, Color::Red}, "White Red "},
      {"every colour",
       {Color::White, Color::Blue, Color::Black, Color::Red, Color::Green},
       "White Blue Black Red Green "},
  };
  engine::Ref<DeckInfo> info = MakeInfo("Info");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    info->SetDeck("", "Deck", false, c.colours);
    EXPECT_EQ(Icons(*info), c.icons);
  }
  // A player's deck name is not markup, whatever bytes it holds; it is laid
  // out as it is.
  for (const std::string& name :
       {std::string("<size=400>Huge</size>"), std::string("<sprite=0>"), std::string(),
        std::string(3000, 'W'), std::string("Bad \xC3\x28 \xFF"), std::string("Cut \xE2\x82")}) {
    // Cut to 40 bytes so that the name of 3000 letters does not flood a failure message.
    SCOPED_TRACE(name.substr(0, 40));
    info->SetDeck("", name, false, {});
    EXPECT_EQ(info->DeckName->text(), name);
    EXPECT_FALSE(info->DeckName->richText()) << "a player's deck name is not markup";
    // Measuring has to cope with the empty name and the malformed byte sequences too. A NaN width
    // would also fail this comparison.
    EXPECT_GE(info->DeckName->preferredWidth(), 0.0f);
  }
}

class DeckRowTest : public Test::DeckWorld {
 protected:
  void SetUp() override {
    DeckWorld::SetUp();
    StockCollection();
    validation = AddModel<DeckValidationManager>("DeckValidation");
    Frame();
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // against a manager that is not ready.
    ASSERT_TRUE(Until([&] { return validation->IsInitialized; }));
  }
  // A red deck with one land and fifteen different cards, two copies of each, so 30 cards besides
  // the land. The first card number is given by the caller: 16 yields numbers 16 to 30, clear of
  // number 0, which is the land. Decks with different starting numbers differ in content but may
  // overlap.
  static std::shared_ptr<DeckResponse> Deck(const std::string& id, const std::string& name, int32_t first) {
    auto deck = std::make_shared<DeckResponse>();
    deck->Id = id;
    deck->Name = name;
    deck->WayriderId = RedHero;
    deck->Land = DeckCard(CardId(Red, 0), "", 1);
    deck->Cards.emplace();
    for (int32_t n = first; n < first + 15; ++n) deck->Cards->emplace_back(CardId(Red, n), "", 2);
    deck->DeckColors = std::vector<Color>{Color::Red};
    return deck;
  }
  engine::Ref<DeckValidationManager> validation;
};

TEST_F(DeckRowTest, ARowShowsTheStarterTheOwnDecksTheirVerdictsAndTheEmptySlots) {
  engine::Ref<DeckCollectionRow> row = engine::GameObject::Create("Row")->AddComponent<DeckCollectionRow>();
  row->_starter = MakeSlot("Starter");
  row->_slot0 = MakeSlot("Slot0");
  row->_slot1 = MakeSlot("Slot1");
  row->_slot2 = MakeSlot("Slot2");
  DeckResponse starter = *Deck("starter", "Starter", 16);
  starter.Locked = true;
  std::shared_ptr<DeckResponse> broken = Deck("broken", "Broken", 16);
  broken->Cards->emplace_back("00000000-0000-4000-8000-00000000beef", "", 1);  // a card nobody knows
  // Two own decks for three slots: they fill _slot0 and _slot1 in this order and leave _slot2
  // empty.
  const std::vector<std::shared_ptr<DeckResponse>> own = {Deck("good", "Good", 20), broken};

  // The hero sprite is left empty, as the image is not checked here. The selected id "good"
  // matches the first own deck only, so a single slot may show the highlight.
  engine::Routine init = row->Init({}, starter, own, "good", RedHero, validation);
  engine::RoutineHandle handle = row->StartCoroutine(std::move(init));
  // The slots are read as soon as the row reports its hero, so this test needs Init to have them
  // set by the time the id can be seen.
  ASSERT_TRUE(Until([&] { return row->WrId() == RedHero; }));

  // The text is compared with itself because its wording does not matter here. What is checked is
  // that the slot is filled and shows neither warning nor highlight.
  EXPECT_EQ(Seen(*row->_starter), "deck " + row->_starter->_deckInfo->DeckName->text());
  EXPECT_NE(row->_starter->_deckInfo->DeckName->text(), "Starter")
      << "a starter deck is named by its text key";
  EXPECT_EQ(Seen(*row->_slot0), "deck Good selected");
  EXPECT_EQ(Seen(*row->_slot1), "deck Broken warning") << "a deck that cannot be judged is marked";
  EXPECT_EQ(Seen(*row->_slot2), "empty") << "an empty slot shows no warning";
  EXPECT_TRUE(row->_slot2->IsEmpty());
  EXPECT_EQ(Icons(*row->_slot0->_deckInfo), "Red ");

  // The replace view marks whether the received deck is valid.
  DeckValidationResponse received;
  received.IsValid = false;
  row->_slot0->Setup(*own[0], received, DeckShareType::ExternalLink, [] {});
  // The highlight set by Init must survive this second Setup, which changes the warning alone.
  EXPECT_EQ(Seen(*row->_slot0), "deck Good warning selected");
}

TEST_F(DeckRowTest, AReplaceRowNeedsThreeOwnDecks) {
  engine::Ref<DeckReplaceRow> row = engine::GameObject::Create("Replace")->AddComponent<DeckReplaceRow>();
  row->_slot1 = MakeSlot("R1");
  row->_slot2 = MakeSlot("R2");
  row->_slot3 = MakeSlot("R3");
  // The starter "S" stands beside the list and does not count towards the three, so this set holds
  // two own decks.
  DeckSet set{RedHero, Deck("s", "S", 16), {Deck("a", "A", 16), Deck("b", "B", 18)}};
  EXPECT_THROW(row->Setup(set, {}, DeckShareType::Team, [] {}), std::invalid_argument);
  // The third deck reaches the minimum. Own decks go to the slots by position, so this one, at
  // index 2, must end up in _slot3.
  set.Decks.push_back(Deck("c", "C", 20));
  DeckValidationResponse received;
  received.IsValid = true;
  row->Setup(set, received, DeckShareType::Team, [] {});
  EXPECT_EQ(Seen(*row->_slot3), "deck C");
  EXPECT_EQ(row->_slot3->CurrentDeck()->Id, "c");
}

// The second call comes before any frame has run, so the first request cannot have been answered
// yet. The twenty frames give a duplicate time to reach the server, where it would raise the count
// to 2.
TEST_F(DeckRowTest, TheSuggestedDeckIsAskedForOnce) {
  engine::Ref<NewDeckDialog> dialog = engine::GameObject::Create("NewDeck")->AddComponent<NewDeckDialog>();
  GiveServices(*dialog);
  dialog->DefaultDeck = *Deck("starter", "Starter", 16);
  dialog->NewDefaultDeck();
  dialog->NewDefaultDeck();
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(server.CountTo("/api/suggestedDeck"), 1u);
}

TEST_F(DeckRowTest, TheListHasOneRowPerHeroReusesItsRowsAndHeadsWithTheSelectedDeck) {
  engine::Ref<DeckViewModel> model = AddModel<DeckViewModel>("Decks");
  model->_deckValidationManager = validation;
  AddModel<InventoryViewModel>("Inventory");

  engine::Ref<engine::GameObject> rowObject = engine::GameObject::Create("RowTemplate");
  engine::Ref<DeckCollectionRow> rowTemplate = rowObject->AddComponent<DeckCollectionRow>();
  // Pointers to the template's own fields, so that the loop can fill each field and also hang the
  // slot under the template's object, making it part of the template's tree.
  engine::Ref<DeckSlot>* slots[] = {&rowTemplate->_starter, &rowTemplate->_slot0, &rowTemplate->_slot1,
                                    &rowTemplate->_slot2};
  for (engine::Ref<DeckSlot>* slot : slots) {
    *slot = MakeSlot("Slot");
    (*slot)->transform().SetParent(&rowObject->transform());
  }
  rowObject->SetActive(false);

  engine::Ref<engine::GameObject> listObject = engine::GameObject::Create("DeckList");
  // Inactive while its fields are being filled, so that the list does not start with missing
  // references. The SetActive(true) further down brings it to life.
  listObject->SetActive(false);
  engine::Ref<DeckCollection> list = listObject->AddComponent<DeckCollection>();
  list->_rowTemplate = rowTemplate;
  list->_scrollRect = listObject->AddComponent<engine::ScrollRect>();
  engine::Ref<engine::GameObject> content = engine::GameObject::Create("Content");
  content->transform().SetParent(&listObject->transform());
  list->_scrollRect->content = content->AddComponent<engine::RectTransform>();
  list->_loadingUi = engine::GameObject::Create("Loading");
  list->_errorUi = engine::GameObject::Create("Error");
  list->_selectedDeckInfo = engine::GameObject::Create("Header");
  // Hidden at first, so that finding it active later proves that the list itself switched it on.
  list->_selectedDeckInfo->SetActive(false);
  list->_deckInfo = MakeInfo("HeaderInfo");
  list->_deckValidationManager = validation;
  listObject->SetActive(true);

  ASSERT_TRUE(Until([&] { return list->IsInitialized(); }));
  ASSERT_EQ(list->Rows().size(), 2u) << "the red and the white hero";
  EXPECT_EQ(list->Rows()[0]->WrId(), RedHero);
  EXPECT_EQ(list->Rows()[1]->WrId(), WhiteHero);
  EXPECT_EQ(Seen(*list->Rows()[0]->_slot0), "empty");
  EXPECT_TRUE(list->_selectedDeckInfo->activeSelf());
  EXPECT_FALSE(list->_loadingUi->activeSelf());
  EXPECT_FALSE(list->_errorUi->activeSelf());

  // A new own deck shows in the same row after the next refresh.
  decks->AddDeck({"", RedHero, "Fresh", false, {CardId(Red, 0), "", 1}, {}, "Organic"});
  // The refresh must show the deck just added, so the model's deck info is invalidated before
  // UpdateUi asks for it.
  model->InvalidateDeckInfo();
  // Taken before the refresh: comparing with it afterwards tells a reused row from a new one with
  // the same content.
  const auto firstRow = list->Rows()[0];
  list->UpdateUi();
  ASSERT_TRUE(Until([&] { return Seen(*list->Rows()[0]->_slot0) != "empty"; }));
  EXPECT_EQ(list->Rows().size(), 2u);
  EXPECT_EQ(list->Rows()[0], firstRow) << "rows are reused";
  EXPECT_EQ(Seen(*list->Rows()[0]->_slot0), "deck Fresh warning") << "one land is no legal deck";
}

}  // namespace
}  // namespace Corvane
