/*
 * Tests the view choice of TeamsHeaderMenu on bare game objects, without a team view model. The
 * tests call SelectView and SetCurrentView directly, then check the returned Outcome and which
 * menu objects are active. Calls within a test build on each other, since the header remembers its
 * current view.
 */
#include "social/screens/TeamsHeaderMenu.h"

#include <gtest/gtest.h>

#include "app/LocalizationTestSupport.h"
#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"
#include "social/TeamRecords.h"
#include "social/screens/TeamsRosterMenu.h"

namespace {

using Corvane::UI::Teams::TeamsHeaderMenu;
using View = TeamsHeaderMenu::TeamsMenu;

// Wires up only the menus and the two tabs. The header skips references that are not set, so
// canvases, texts and badge can stay empty.
struct HeaderFixture : ::testing::Test {
  HeaderFixture() {
    header = engine::GameObject::Create("Header")->AddComponent<TeamsHeaderMenu>();
    header->_noTeamMenu = engine::GameObject::Create("NoTeam");
    header->_teamsRosterMenu = engine::GameObject::Create("Roster");
    // ToggleRoster looks for this component on the roster object and resets it; the first test
    // reads its state afterwards.
    roster = header->_teamsRosterMenu->AddComponent<Corvane::UI::Teams::TeamsRosterMenu>();
    header->_teamsChatMenu = engine::GameObject::Create("Chat");
    header->_rosterToggle = engine::GameObject::Create("RosterTab")->AddComponent<engine::Toggle>();
    header->_chatToggle = engine::GameObject::Create("ChatTab")->AddComponent<engine::Toggle>();
    // Has to follow the toggle assignments, because Start attaches no listener to a tab that is
    // not set.
    stage.Frame();  // the header starts and listens to its tabs
    team.HeaderInfo.DisplayName = "Dragons";
    team.HeaderInfo.UniqueName = "Dragons#0042";
  }
  // Names the active menus in a fixed order with a space after each, so roster and chat together
  // read "Roster Chat ".
  std::string Shown() const {
    std::string out;
    for (const auto& o : {header->_noTeamMenu, header->_teamsRosterMenu, header->_teamsChatMenu})
      if (o->activeSelf()) out += o->name() + " ";
    return out;
  }
  // Declared first, so it is built before the other members and destroyed after them.
  Corvane::Test::Stage stage;
  Corvane::Test::ScopedTextSource texts{{"gotKickedTitle", "Removed"}, {"gotKickedMessage", "You left {0}"}};
  engine::Ref<TeamsHeaderMenu> header;
  Corvane::Net::TeamInfo team;
  engine::Ref<Corvane::UI::Teams::TeamsRosterMenu> roster;
};

TEST_F(HeaderFixture, TheFirstSelectionWithATeamShowsTheChatThroughTheTabs) {
  // Set without notifying, so the view is still Init and SelectView has to go through the tabs.
  header->_rosterToggle->SetIsOnWithoutNotify(true);
  auto outcome = header->SelectView(&team, std::nullopt, true);
  EXPECT_TRUE(outcome.saveTeamName);
  EXPECT_EQ(header->CurrentView(), View::Chat);
  EXPECT_TRUE(header->_chatToggle->isOn());
  EXPECT_FALSE(header->_rosterToggle->isOn());
  EXPECT_EQ(Shown(), "Chat ");
  // The saved name now equals the team's, so there is nothing to store.
  EXPECT_FALSE(header->SelectView(&team, "Dragons", true).saveTeamName);

  header->SetCurrentView(View::Chat);
  EXPECT_EQ(Shown(), "Chat ") << "the view it already has re-runs nothing";
  header->SetCurrentView(View::Roster);
  EXPECT_EQ(Shown(), "Roster ");
  EXPECT_EQ(roster->Roster().State, Corvane::UI::Teams::TeamsRosterMenu::RosterMenuState::MyTeam)
      << "the roster tab shows the player's own team";
}

TEST_F(HeaderFixture, CombinedViewsShowRosterAndChatTogether) {
  header->_combineRosterAndChat = true;
  header->SelectView(&team, std::nullopt, true);
  EXPECT_EQ(Shown(), "Roster Chat ");
  header->SetCurrentView(View::NoTeam);
  EXPECT_EQ(Shown(), "NoTeam ");
}

TEST_F(HeaderFixture, ARemovalWhileAwayIsToldOnTheNextVisibleRefresh) {
  // Moves the header to a team view first, so the next call is a real change to the no-team view.
  header->SelectView(&team, std::nullopt, true);
  auto hidden = header->SelectView(nullptr, "Dragons", false);
  EXPECT_FALSE(hidden.kickedNotice) << "told only while the section is visible";
  EXPECT_FALSE(hidden.clearSavedName);
  EXPECT_EQ(header->CurrentView(), View::NoTeam);
  auto shown = header->SelectView(nullptr, "Dragons", true);
  ASSERT_TRUE(shown.kickedNotice);
  EXPECT_TRUE(shown.clearSavedName);
  EXPECT_EQ(shown.kickedNotice->second, "You left Dragons");
  // No model is there to clear the name, so the test passes the cleared state itself.
  EXPECT_FALSE(header->SelectView(nullptr, std::nullopt, true).kickedNotice)
      << "once the name is cleared, never again";
}

}  // namespace
