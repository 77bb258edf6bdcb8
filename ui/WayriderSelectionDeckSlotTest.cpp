/*
 * Checks the press rules as a plain table, with no scene behind them, then drives one real slot on
 * a stage through a selected invalid deck, a refresh, a deselection and an empty place. The second
 * test reads the results from the objects, colours and name the slot writes, so it covers the way
 * Init hands over to the smaller setters.
 */
#include "ui/WayriderSelectionDeckSlot.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "decks/DeckResponse.h"
#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Corvane {
namespace {

using Press = WayriderSelectionDeckSlot::Press;
using State = DeckSlotState;

TEST(WayriderSelectionDeckSlotTest, APressSelectsAValidDeckThenOpensItAndOpensAnInvalidOneAtOnce) {
  // Two different ids are enough: the slot compares the shared id with its own for equality alone.
  constexpr int32_t me = 7, other = 9;
  struct Case {
    const char* name;
    bool owner, valid, nueComplete;
    State state;
    int32_t selected;
    Press press;
  };
  const Case cases[] = {
      {"no owner", false, true, true, State::Unselected, other, Press::Nothing},
      {"a valid deck, first press", true, true, true, State::Unselected, other, Press::Select},
      {"the selected deck, pressed again", true, true, true, State::Selected, me, Press::View},
      {"selected here, another slot selected since", true, true, true, State::Selected, other,
       Press::Nothing},
      {"an invalid deck after the first steps", true, false, true, State::Unselected, other, Press::View},
      {"an invalid deck during the first steps", true, false, false, State::Unselected, other, Press::Select},
      {"an empty slot's state", true, true, true, State::Empty, other, Press::Nothing},
  };
  for (const Case& c : cases) {
    // Names the failing row in the output, as the rows share one expectation.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(
        WayriderSelectionDeckSlot::DecidePress(c.owner, c.valid, c.nueComplete, c.state, c.selected, me),
        c.press);
  }
}

TEST(WayriderSelectionDeckSlotTest, InitNamesTheSlotMarksValidityAndKeepsOneToggleListener) {
  Corvane::Test::Stage stage;
  auto object = engine::GameObject::Create("Slot");
  auto slot = object->AddComponent<WayriderSelectionDeckSlot>();
  slot->deckButtonToggle = object->AddComponent<engine::Toggle>();
  slot->_invalidDeckIcon = engine::GameObject::Create("Invalid");
  auto empty = engine::GameObject::Create("Plus");
  auto filled = engine::GameObject::Create("Deck");
  slot->_activateOnEmpty = {empty};
  slot->_deactivateOnEmpty = {filled};
  auto group = engine::GameObject::Create("Group")->AddComponent<engine::ToggleGroup>();
  // Runs before Init, so a Start in this frame finds no info and hides both looks; Init has to
  // bring the right one back.
  stage.Frame();

  DeckSlotInfo info;
  info.Deck = std::make_shared<DeckResponse>();
  info.Deck->Id = "deck-4";
  info.Deck->Name = "Sparks";
  info.Group = group;
  info.State = State::Selected;
  // Selected and invalid together, to show that the icon does not depend on the selection.
  info.Valid = false;
  slot->Init(info);
  EXPECT_EQ(object->name(), "Sparks (deck-4)");
  EXPECT_TRUE(slot->_invalidDeckIcon->activeSelf());
  EXPECT_FALSE(empty->activeSelf());
  EXPECT_TRUE(filled->activeSelf());
  EXPECT_EQ(slot->State(), State::Selected);
  EXPECT_EQ(WayriderSelectionDeckSlot::SelectedInstanceID(), slot->GetInstanceID());
  EXPECT_EQ(slot->deckButtonToggle->colors().normalColor, engine::Color(1, 1, 1, 1));
  // Runs Init a second time on the stored info; without the removal in SetToggleGroup the count
  // would be 2.
  slot->Refresh();
  EXPECT_EQ(slot->deckButtonToggle->onValueChanged.listenerCount(), 1u) << "one listener whatever the calls";

  slot->SetSelected(false);
  EXPECT_EQ(slot->deckButtonToggle->colors().normalColor, engine::Color(0.6f, 0.6f, 0.6f, 0.8f));
  info.Deck = nullptr;
  info.State = State::Empty;
  // The same slot is reused, so the deck look shown earlier has to be switched off again.
  slot->Init(info);
  EXPECT_EQ(object->name(), WayriderSelectionDeckSlot::EmptySlotName);
  EXPECT_TRUE(empty->activeSelf());
  EXPECT_FALSE(filled->activeSelf());
}

}  // namespace
}  // namespace Corvane
