/*
 * Drives both panels on a test stage and compares the visible icons with expected strings. A table
 * of masks goes through the hero panel and the deck panel in turn, reusing the same two objects,
 * so each case also has to clear what the previous one showed. Deck records are then passed to the
 * other SetDeck overload to check how it derives name and colours.
 */
#include "ui/WayriderSelectionWrInfo.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "decks/DeckResponse.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {
namespace {

using Color = SharedConstants::Color;

// The name-and-colours panel and the deck info panel: which icons show for
// which colour bits.
class WrInfoPanelsTest : public ::testing::Test {
 protected:
  // Each component gets a game object of its own, so hiding one icon does not hide another.
  template <class T>
  engine::Ref<T> Make(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }
  // Joins the names of the icons that are on, in the order given: W on, U off and B on gives "W
  // B". The expected strings must therefore list their letters in the same order as the calls
  // below.
  static std::string Shown(std::initializer_list<std::pair<const char*, bool>> icons) {
    std::string out;
    for (const auto& [name, on] : icons)
      if (on) out += std::string(out.empty() ? "" : " ") + name;
    return out;
  }
  ::Corvane::Test::Stage stage;
};

TEST_F(WrInfoPanelsTest, EachColourBitShowsItsIconAndNoColourShowsOnlyTheColourlessOne) {
  auto hero = Make<WayriderSelectionWrInfo>("HeroInfo");
  hero->_wayriderName = Make<engine::Text>("Name");
  hero->_whiteIcon = Make<engine::Image>("W");
  hero->_blueIcon = Make<engine::Image>("U");
  hero->_blackIcon = Make<engine::Image>("B");
  hero->_redIcon = Make<engine::Image>("R");
  hero->_greenIcon = Make<engine::Image>("G");
  auto deck = Make<WayriderSelectionDeckInfo>("DeckInfo");
  deck->DeckName = Make<engine::Text>("DeckName");
  deck->WhiteIcon = engine::GameObject::Create("W");
  deck->BlueIcon = engine::GameObject::Create("U");
  deck->BlackIcon = engine::GameObject::Create("B");
  deck->RedIcon = engine::GameObject::Create("R");
  deck->GreenIcon = engine::GameObject::Create("G");
  deck->ColorlessIcon = engine::GameObject::Create("C");
  // Starts hidden so that the activeSelf check in the loop shows that SetDeck itself activates the
  // panel.
  deck->gameObject().SetActive(false);

  struct Case {
    int32_t bits;
    const char* hero;
    const char* deck;
  };
  // The mask 2 | 8 is 10, which lights blue and red; 31 is 1 + 2 + 4 + 8 + 16, all five colours.
  // The expectations differ only for 0, where the hero panel shows nothing and the deck panel
  // shows C. Moving from 1 to 10 also checks that W is switched off again.
  for (const Case& c : std::vector<Case>{
           {0, "", "C"}, {1, "W", "W"}, {2 | 8, "U R", "U R"}, {31, "W U B R G", "W U B R G"}}) {
    SCOPED_TRACE(c.bits);
    hero->Set("Rukan", c.bits);
    EXPECT_EQ(hero->_wayriderName->text(), "Rukan");
    EXPECT_EQ(Shown({{"W", hero->_whiteIcon->gameObject().activeSelf()},
                     {"U", hero->_blueIcon->gameObject().activeSelf()},
                     {"B", hero->_blackIcon->gameObject().activeSelf()},
                     {"R", hero->_redIcon->gameObject().activeSelf()},
                     {"G", hero->_greenIcon->gameObject().activeSelf()}}),
              c.hero);
    deck->SetDeck("Aggro", false, c.bits);
    EXPECT_TRUE(deck->gameObject().activeSelf()) << "showing a deck shows the panel";
    EXPECT_EQ(Shown({{"W", deck->WhiteIcon->activeSelf()},
                     {"U", deck->BlueIcon->activeSelf()},
                     {"B", deck->BlackIcon->activeSelf()},
                     {"R", deck->RedIcon->activeSelf()},
                     {"G", deck->GreenIcon->activeSelf()},
                     {"C", deck->ColorlessIcon->activeSelf()}}),
              c.deck);
  }

  // A deck record: its colours are ORed; a starter is named by the default
  // deck text and its hero, whatever its stored name.
  DeckResponse own;
  own.Name = "Mine";
  // Two separate colours in the list must both reach the icons through the combined mask.
  own.DeckColors = std::vector<Color>{Color::Red, Color::Green};
  deck->SetDeck(own);
  EXPECT_EQ(deck->DeckName->text(), "Mine");
  EXPECT_TRUE(deck->RedIcon->activeSelf() && deck->GreenIcon->activeSelf());
  // Copied from the unlocked deck, so only the lock and the stored name differ between the two
  // records.
  DeckResponse starter = own;
  starter.Locked = true;
  starter.Name = "Starter";
  deck->SetDeck(starter);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // its space and leaves open which hero name follows.
  EXPECT_EQ(deck->DeckName->text().rfind("defaultDeck ", 0), 0u) << deck->DeckName->text();
}

}  // namespace
}  // namespace Corvane
