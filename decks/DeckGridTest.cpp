#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decks/DeckEditCardSlot.h"
#include "decks/DeckRow.h"
#include "decks/DeckTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Corvane {
namespace {

// A tile with its two portraits and one class-card decorator.
engine::Ref<DeckEditCardSlot> MakeSlot(engine::Transform& parent) {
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

Shown StateOf(const DeckEditCardSlot& slot) {
  if (!slot.EmptySlot) return Shown::Card;
  return slot._emptyPortrait->activeSelf() ? Shown::Empty : Shown::Invisible;
}

class DeckGridTest : public Test::DeckWorld {
 protected:
  engine::Ref<DeckRow> MakeRow(int32_t slots) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Row");
    engine::Ref<DeckRow> row = object->AddComponent<DeckRow>();
    for (int32_t i = 0; i < slots; ++i) row->Slots.push_back(MakeSlot(object->transform()));
    return row;
  }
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
  rows[0]->SetDeckRow(Cards(1), 0, index, nullptr);
  EXPECT_EQ(StateOf(*rows[0]->Slots[0]), Shown::Card);
  EXPECT_FALSE(rows[0]->Slots[0]->HasInspectAction());
  EXPECT_EQ(StateOf(*rows[0]->Slots[1]), Shown::Invisible);
  EXPECT_FALSE(rows[0]->Slots[0]->_classCardDecorators[0]->activeSelf());
}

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

}  // namespace
}  // namespace Corvane
