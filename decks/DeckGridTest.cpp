/*
 * Checks how card tiles, the rows and columns made of them, the deck inspect dialog and the deck
 * edit screen share out cards, empty frames and unused positions, and which text explains an
 * invalid deck. Tiles are built by hand as small object trees, filled through the production calls
 * and then read back through StateOf, which sums up a tile in one of three states. The layout
 * tests work by counting: distinct cards come first, then one frame for each missing copy, and
 * what is left over stays invisible. The reason test swaps in a table of texts and must take it
 * out again at its end.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/ILocalizationSource.h"
#include "common/LocalizationSource.h"
#include "decks/DeckEdit.h"
#include "decks/DeckEditCardSlot.h"
#include "decks/DeckEditDialogs.h"
#include "decks/DeckRow.h"
#include "decks/DeckTestSupport.h"
#include "decks/WRDeckInspectDialog.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Corvane {
namespace {

// A tile with its two portraits and one class-card decorator.
engine::Ref<DeckEditCardSlot> MakeSlot(engine::Transform& parent) {
  // The tile is attached to its parent first, then the three parts go under the tile itself. The
  // part references are set by hand here, since the tests read the portraits and the decorator
  // directly.
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Slot");
  object->transform().SetParent(&parent);
  engine::Ref<DeckEditCardSlot> slot = object->AddComponent<DeckEditCardSlot>();
  auto part = [&](const char* name) {
    engine::Ref<engine::GameObject> o = engine::GameObject::Create(name);
    o->transform().SetParent(&object->transform());
    return o;
  };
  slot->_emptyPortrait = part("Empty");
  slot->_filledPortrait = part("Filled");
  slot->_classCardDecorators = {part("Pin")};
  return slot;
}

enum class Shown { Card, Empty, Invisible };

// EmptySlot is true for an empty frame and for an invisible tile alike, so the empty portrait's
// own active flag has to tell the two apart.
Shown StateOf(const DeckEditCardSlot& slot) {
  if (!slot.EmptySlot) return Shown::Card;
  return slot._emptyPortrait->activeSelf() ? Shown::Empty : Shown::Invisible;
}

// Builds rows and card lists for the layout tests; DeckEditGridTest derives from it to reuse
// MakeRow for columns.
class DeckGridTest : public Test::DeckWorld {
 protected:
  // Works for any component with a Slots list, which is how DeckColumn gets its tiles too. Push
  // order matters: it is the order in which positions are handed out.
  template <class Row = DeckRow>
  engine::Ref<Row> MakeRow(int32_t slots) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Row");
    engine::Ref<Row> row = object->AddComponent<Row>();
    for (int32_t i = 0; i < slots; ++i) row->Slots.push_back(MakeSlot(object->transform()));
    return row;
  }
  // Ids carry their position, so card-11 is the twelfth card and a test can tell from an id which
  // tile it came from. Only the first card has its last field set.
  static std::vector<CardPreviewData> Cards(int32_t n) {
    std::vector<CardPreviewData> out;
    for (int32_t i = 0; i < n; ++i) out.push_back({"card-" + std::to_string(i), "", 2, i == 0});
    return out;
  }
};

TEST_F(DeckGridTest, RowsShareOnePositionCardsThenEmptyFramesThenNothing) {
  std::vector<engine::Ref<DeckRow>> rows = {MakeRow(10), MakeRow(10), MakeRow(10)};
  const std::vector<CardPreviewData> cards = Cards(12);
  std::vector<std::string> inspected;
  std::size_t index = 0;
  // The same index runs through all the rows, each taking up where the one before stopped. With 12
  // cards and 5 frames, row 0 shows cards 0 to 9, row 1 shows cards 10 and 11, frames at 12 to 16
  // and nothing at 17 to 19, and row 2 shows nothing. The index counts invisible tiles as well,
  // hence 30.
  for (const auto& row : rows)
    row->SetDeckRow(cards, 5, index, [&](const CardPreviewData& card) { inspected.push_back(card.Id); });
  EXPECT_EQ(index, 30u);

  std::vector<Shown> shown;
  for (const auto& row : rows)
    for (const auto& slot : row->Slots) shown.push_back(StateOf(*slot));
  std::vector<Shown> expected(12, Shown::Card);
  expected.insert(expected.end(), 5, Shown::Empty);
  expected.insert(expected.end(), 13, Shown::Invisible);
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(rows[0]->gameObject().activeSelf());
  EXPECT_TRUE(rows[1]->gameObject().activeSelf());
  EXPECT_FALSE(rows[2]->gameObject().activeSelf()) << "a row with nothing to show hides itself";

  // The second row's second tile is card 11; its inspect names that card.
  rows[1]->Slots[1]->InspectButtonClicked();
  rows[1]->Slots[3]->InspectButtonClicked();  // an empty frame inspects nothing
  EXPECT_EQ(inspected, std::vector<std::string>{"card-11"});

  // Redrawn with fewer cards and no inspect action: nothing of the last
  // draw remains.
  index = 0;
  // The index goes back to 0 first, or this row would count as lying past the end of the cards.
  // With one card and no frames, tile 0 is a card and tile 1 is invisible, although both held
  // cards before.
  rows[0]->SetDeckRow(Cards(1), 0, index, nullptr);
  EXPECT_EQ(StateOf(*rows[0]->Slots[0]), Shown::Card);
  EXPECT_FALSE(rows[0]->Slots[0]->HasInspectAction());
  EXPECT_EQ(StateOf(*rows[0]->Slots[1]), Shown::Invisible);
  EXPECT_FALSE(rows[0]->Slots[0]->_classCardDecorators[0]->activeSelf());
}

// A reload depends on the card id and the finish alone. Count and warning may change without one,
// and no card and a card with an empty id are treated as the same thing.
TEST_F(DeckGridTest, ATileLoadsAgainOnlyForAnotherCardOrFinish) {
  struct Case {
    const char* name;
    std::optional<CardPreviewData> before, after;
    bool reload;
  };
  const std::vector<Case> cases = {
      {"same card, other count", CardPreviewData{"a", "", 1, false}, CardPreviewData{"a", "", 3, true},
       false},
      {"other card", CardPreviewData{"a", "", 1, false}, CardPreviewData{"b", "", 1, false}, true},
      {"other finish", CardPreviewData{"a", "", 1, false}, CardPreviewData{"a", "foil", 1, false}, true},
      {"none to a card", std::nullopt, CardPreviewData{"a", "", 1, false}, true},
      {"none to none", std::nullopt, std::nullopt, false},
      {"none is an empty id", std::nullopt, CardPreviewData{"", "", 0, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DeckEditCardSlot::ShouldReload(c.before, c.after), c.reload);
  }
}

TEST_F(DeckGridTest, AnEmptyTileDropsItsInspectActionAnInvisibleOneKeepsIt) {
  engine::Ref<engine::GameObject> parent = engine::GameObject::Create("Parent");
  engine::Ref<DeckEditCardSlot> slot = MakeSlot(parent->transform());
  int calls = 0;
  // The counter shows whether the action survives: the click after SetInvisible raises it to 1,
  // and the click after SetEmpty leaves it there.
  slot->SetCard({"a", "", 1, false}, [&] { ++calls; });
  slot->SetInvisible();
  EXPECT_EQ(StateOf(*slot), Shown::Invisible);
  EXPECT_FALSE(slot->_filledPortrait->activeSelf());
  slot->InspectButtonClicked();
  EXPECT_EQ(calls, 1);
  slot->SetEmpty();
  EXPECT_EQ(StateOf(*slot), Shown::Empty);
  slot->InspectButtonClicked();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(slot->CardLoad()) << "no load left pending";
}

// A verdict of distinct cards, each with its copies, and a land.
DeckValidationResponse Verdict(const std::vector<int32_t>& copies) {
  DeckValidationResponse deck;
  deck.Wayrider = "hero";
  DeckValidationResponse::DeckEntry land;
  land.Id = "land";
  land.Count = 1;
  deck.Land = land;
  // The land stands both in Land and among the deck entries, so code that lists the entries has to
  // leave it out by itself.
  deck.Deck.push_back(land);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    DeckValidationResponse::DeckEntry entry;
    entry.Id = "card-" + std::to_string(i);
    entry.Count = copies[i];
    // Only card-1 gets a reason, which lets a test compare a warned tile with its unwarned
    // neighbour.
    if (i == 1) entry.DeckInvalidationReasons = {"notOwned"};
    deck.Deck.push_back(entry);
  }
  deck.DeckDetails.MaxDeckSize = 30;
  return deck;
}

TEST_F(DeckGridTest, TheInspectedDeckShowsItsColoursGroupedCardsAndAFrameForEachMissingCard) {
  using C = SharedConstants::Color;
  struct ColourCase {
    std::vector<C> colors;
    std::string marks;
  };
  // No colours and Colorless give the same mark. Red, White, Red gives White and then Red: each
  // colour appears once, in a fixed order rather than the order of the list.
  const std::vector<ColourCase> colourCases = {
      {{}, "<sprite=\"Custom\" name=\"ManaColorless\"> "},
      {{C::Colorless}, "<sprite=\"Custom\" name=\"ManaColorless\"> "},
      {{C::Red, C::White, C::Red},
       "<sprite=\"Custom\" name=\"ManaWhite\"> <sprite=\"Custom\" name=\"ManaRed\"> "},
  };
  for (const ColourCase& c : colourCases) EXPECT_EQ(WRDeckInspectDialog::AppendDeckColors(c.colors), c.marks);

  DeckValidationResponse verdict;
  DeckValidationResponse::DeckEntry broken;
  broken.Id = "b";
  broken.Variant = "foil";
  broken.DeckInvalidationReasons = {"notOwned"};
  verdict.Deck = {broken};
  // Grouping goes by id and finish together and keeps the order of first appearance. The two
  // entries of a become one with count 2, the land is dropped, and b stays apart from its foil, so
  // the verdict on the foil does not mark the plain one.
  const std::vector<DeckCard> list = {
      {"a", "", 1}, {"land", "", 1}, {"b", "", 2}, {"a", "", 1}, {"b", "foil", 1}};
  const std::vector<CardPreviewData> grouped =
      WRDeckInspectDialog::GroupCards(list, std::string("land"), verdict);
  ASSERT_EQ(grouped.size(), 3u);
  EXPECT_EQ(grouped[0].Id + ":" + std::to_string(grouped[0].Count), "a:2")
      << "copies of one finish are summed";
  EXPECT_EQ(grouped[1].Id + grouped[1].Variant + std::to_string(grouped[1].Count), "b2");
  EXPECT_FALSE(grouped[1].HasWarning) << "the plain finish breaks no rule";
  EXPECT_EQ(grouped[2].Id + grouped[2].Variant, "bfoil");
  EXPECT_TRUE(grouped[2].HasWarning);

  // A deck of 14 pairs, 28 of 30 cards, over rows of 10: 14 tiles, then
  // two empty frames.
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Inspect");
  // The object is inactive while the component is added and its template and layout are set, so it
  // becomes active only with both in place.
  object->SetActive(false);
  engine::Ref<WRDeckInspectDialog> dialog = object->AddComponent<WRDeckInspectDialog>();
  dialog->_deckRowTemplate = MakeRow(10);
  dialog->_deckRowTemplate->gameObject().SetActive(false);
  dialog->_layoutGroup = engine::Ref<engine::Transform>(&engine::GameObject::Create("Layout")->transform());
  object->SetActive(true);
  std::vector<DeckCard> full;
  for (int i = 0; i < 14; ++i) full.emplace_back("c" + std::to_string(i), "", 2);
  // No land is given, so nothing is left out, and the verdict names only b, which this deck does
  // not hold.
  dialog->SetCardsForTesting(WRDeckInspectDialog::GroupCards(full, std::nullopt, verdict));
  dialog->PopulateDeck(28, 30);
  int cards = 0, empty = 0;
  for (const auto& row : dialog->Rows())
    for (const auto& slot : row->Slots) {
      // Each comparison adds 0 or 1, so invisible tiles count in neither sum.
      cards += StateOf(*slot) == Shown::Card;
      empty += StateOf(*slot) == Shown::Empty;
    }
  EXPECT_EQ(cards, 14);
  EXPECT_EQ(empty, 2);
  // 14 cards and 2 frames make 16 positions: ten in the first row, six in the second, so no third
  // row is made.
  EXPECT_EQ(dialog->Rows().size(), 2u);
}

// Sets up a deck edit screen with a template column of eight tiles and reads its columns back as
// plain numbers.
class DeckEditGridTest : public DeckGridTest {
 protected:
  void SetUp() override {
    // The base set-up runs before any object is created here.
    DeckGridTest::SetUp();
    engine::Ref<engine::GameObject> templates = engine::GameObject::Create("Templates");
    templates->SetActive(false);
    column = MakeRow<DeckColumn>(8);
    column->transform().SetParent(&templates->transform());
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("DeckEdit");
    screen = object->AddComponent<DeckEdit>();
    screen->_deckColumnTemplate = column;
    screen->_layoutGroup = engine::Ref<engine::Transform>(&engine::GameObject::Create("Layout")->transform());
  }
  // Per column made: card tiles, empty frames, active.
  std::vector<std::tuple<int, int, bool>> Columns() const {
    std::vector<std::tuple<int, int, bool>> out;
    // Hidden columns are listed too, so an expected list also shows that a column made for an
    // earlier deck still exists but is switched off.
    for (const auto& c : screen->DeckColumns()) {
      int cards = 0, empty = 0;
      for (const auto& slot : c->Slots) {
        cards += StateOf(*slot) == Shown::Card;
        empty += StateOf(*slot) == Shown::Empty;
      }
      out.emplace_back(cards, empty, c->gameObject().activeSelf());
    }
    return out;
  }
  engine::Ref<DeckColumn> column;
  engine::Ref<DeckEdit> screen;
};

TEST_F(DeckEditGridTest, TheGridShowsEveryCardAndAFrameForEveryMissingCopyWithoutTheLand) {
  // 12 different cards, 20 copies: 12 tiles and 10 empty frames over
  // columns of 8.
  std::vector<int32_t> copies(12, 2);
  // Four single cards and eight pairs make 20 copies.
  for (int i = 0; i < 4; ++i) copies[i] = 1;
  const DeckValidationResponse deck = Verdict(copies);
  const std::vector<CardPreviewData> tiles = DeckEdit::Tiles(deck);
  ASSERT_EQ(tiles.size(), 12u);
  EXPECT_EQ(tiles.front().Id, "card-0") << "the land is not a tile";
  EXPECT_TRUE(tiles[1].HasWarning) << "an entry with invalidation reasons warns";
  EXPECT_FALSE(tiles[0].HasWarning);

  screen->SetDeckList(deck);
  using C = std::tuple<int, int, bool>;
  // The 10 frames are 30 minus 20; the land's own copy is not counted, or there would be 9. The 22
  // positions fill columns as 8 cards, 4 cards with 4 frames, and 6 frames.
  EXPECT_EQ(Columns(), (std::vector<C>{{8, 0, true}, {4, 4, true}, {0, 6, true}}));

  // A full deck of 15 pairs needs two columns; the third made earlier hides.
  screen->SetDeckList(Verdict(std::vector<int32_t>(15, 2)));
  EXPECT_EQ(Columns(), (std::vector<C>{{8, 0, true}, {7, 0, true}, {0, 0, false}}));

  // A deck over its size shows no empty frame rather than a negative count.
  screen->SetDeckList(Verdict(std::vector<int32_t>(3, 20)));
  EXPECT_EQ(Columns(), (std::vector<C>{{3, 0, true}, {0, 0, false}, {0, 0, false}}));
}

// Answers from a table; keys it does not hold come back as themselves.
class TableSource final : public ILocalizationSource {
 public:
  explicit TableSource(std::map<std::string, std::string> texts) : texts_(std::move(texts)) {}
  std::string GetText(std::string_view id) const override {
    std::string text;
    return TryGetText(id, text) ? text : std::string(id);
  }
  // On a miss the caller's text is left untouched, and GetText then falls back to the key.
  bool TryGetText(std::string_view id, std::string& text) const override {
    // The map compares std::string keys only, so the view has to be copied into a string for the
    // lookup.
    auto it = texts_.find(std::string(id));
    if (it == texts_.end()) return false;
    text = it->second;
    return true;
  }

 private:
  std::map<std::string, std::string> texts_;
};

TEST(InvalidDeckReasonTest, ThePreferredReasonExplainsElseTheFirstOne) {
  TableSource source({{"tooFew", "Too few cards"}, {"colour", "Wrong colour"}, {"blank", "  "}});
  // The source is a local of this test, so it must be taken back with Reset before the test
  // returns. The checks in between are EXPECT, which do not leave the function early.
  Harrowfen::Localization::LocalizationSource::SetSource(&source);
  struct Case {
    const char* name;
    std::vector<std::string> prioritized, reasons;
    std::string text;
  };
  // A preferred code counts only if it is among the reasons and its text is not blank; otherwise
  // the first reason is used. With "blank" preferred, its text is two spaces, so "colour" explains
  // instead. Without reasons the text is empty, even if a preferred code has one.
  const std::vector<Case> cases = {
      {"the preferred one wins over order", {"colour", "tooFew"}, {"tooFew", "colour"}, "Wrong colour"},
      {"no preferred code among them", {"other"}, {"tooFew", "colour"}, "Too few cards"},
      {"a blank preferred text", {"blank"}, {"colour", "blank"}, "Wrong colour"},
      {"no preferences", {}, {"tooFew"}, "Too few cards"},
      {"no reasons", {"colour"}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(InvalidDeckSaveDialog::ReasonText(c.prioritized, c.reasons), c.text);
  }
  Harrowfen::Localization::LocalizationSource::Reset(&source);
}

}  // namespace
}  // namespace Corvane
