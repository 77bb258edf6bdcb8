/*
 * Checks which buttons a roster row shows for different players, and which animator property marks
 * it as selected. The fixture builds a row with real button components and a roster whose local
 * player is the officer "me". Tests bind an entry through SetRosterEntry, add the mute state where
 * it matters, and read the result back from the active flags of the button objects.
 */
#include "social/screens/TeamsUserEntryUI.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "social/screens/TeamsRoster.h"

namespace {

using Corvane::Net::InviteStatus;
using Corvane::Net::TeamRosterEntry;
using Corvane::UI::Teams::TeamsRoster;
using Corvane::UI::Teams::TeamsUserEntryUI;
using Rank = Corvane::GameConstants::TeamRank;

// A row with every control, in the roster of "me", an officer.
struct RosterRow : ::testing::Test {
  // Widgets not assigned here, such as the animator and the trophy icon, stay null, so these tests
  // also pass through the row's null checks.
  RosterRow() {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("UserEntry");
    row = go->AddComponent<TeamsUserEntryUI>();
    auto button = [](const char* name) {
      return engine::GameObject::Create(name)->AddComponent<engine::Button>();
    };
    row->_promoteButton = button("Promote");
    row->_demoteButton = button("Demote");
    row->_kickButton = button("Kick");
    row->_acceptButton = button("Accept");
    row->_denyButton = button("Deny");
    row->_muteButton = button("Mute");
    row->_unmuteButton = button("Unmute");
    row->_minimizedToggle = engine::GameObject::Create("Toggle")->AddComponent<engine::Toggle>();
    // The field holds the TextGraphic base type, so the concrete UiMeshText is created first and
    // then converted.
    row->_username = engine::Ref<engine::TextGraphic>(
        engine::GameObject::Create("Name")->AddComponent<engine::UiMeshText>().get());
    menu.State = TeamsRoster::RosterMenuState::MyTeam;
    menu.LocalPlayerId = "me";
    menu.MyEntry = std::make_shared<TeamRosterEntry>(Entry("me", Rank::Officer));
    row->RosterMenu = &menu;
    stage.Frame();
  }
  // The display name is wrapped in bold tags on purpose, which gives the rich text check a name
  // that contains markup.
  static TeamRosterEntry Entry(const char* id, Rank rank, InviteStatus invite = InviteStatus::None) {
    TeamRosterEntry e;
    e.ExternalPlayerId = id;
    e.DisplayName = std::string("<b>") + id + "</b>";
    e.Rank = rank;
    e.InviteStatus = invite;
    return e;
  }
  // Joins the names of the active buttons in the fixed order of the list, each followed by a
  // space. A row with Promote, Kick and Mute active gives "Promote Kick Mute ", trailing space
  // included, and a row with none gives an empty string.
  std::string Shown() const {
    std::string out;
    for (const auto& b : {row->_promoteButton, row->_demoteButton, row->_kickButton, row->_acceptButton,
                          row->_denyButton, row->_muteButton, row->_unmuteButton})
      if (b->gameObject().activeSelf()) out += b->gameObject().name() + " ";
    return out;
  }

  // Declared first, so it is constructed before the roster and the row reference and destroyed
  // after them.
  Corvane::Test::Stage stage;
  TeamsRoster menu;
  engine::Ref<TeamsUserEntryUI> row;
};

TEST_F(RosterRow, ARowOffersWhatTheLocalPlayersRankAllowsOnThatPlayer) {
  struct Case {
    const char* name;
    TeamRosterEntry entry;
    bool interactive, muted;
    std::string shown;
  };
  const Case cases[] = {
      {"a member below me", Entry("a", Rank::Member), true, false, "Promote Kick Mute "},
      {"a muted member", Entry("a", Rank::Member), true, true, "Promote Kick Unmute "},
      {"an officer like me", Entry("b", Rank::Officer), true, false, "Mute "},
      {"the leader", Entry("c", Rank::Leader), true, false, "Mute "},
      {"a pending request", Entry("d", Rank::None, InviteStatus::TeamToRespond), true, false, "Accept Deny "},
      {"my own row", Entry("me", Rank::Officer), true, false, ""},
      {"another team's member", Entry("a", Rank::Member), false, false, "Mute "},
  };
  // One row is rebound for every case, so a button left over from the case before would fail the
  // comparison. The Unmute of the muted member, for example, must be gone when the officer is
  // bound next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    row->SetRosterEntry(0, c.entry, c.interactive, false);
    // Has to come after SetRosterEntry, which hides both mute buttons.
    row->SetMuted(c.muted);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(row->_minimizedToggle->interactable(), c.interactive);
  }
  EXPECT_FALSE(row->_username->richText()) << "a player-written name carries no markup";
}

TEST_F(RosterRow, TheLocalPlayersRowUsesTheSelfSelectedState) {
  row->SetRosterEntry(0, Entry("me", Rank::Officer), true, false);
  EXPECT_EQ(row->GetAnimatorToggledPropertyName(), "SelfSelected");
  // Rebinding the same row to another player must change the answer, since the property name is
  // worked out from the current entry on each call.
  row->SetRosterEntry(0, Entry("a", Rank::Member), true, false);
  EXPECT_EQ(row->GetAnimatorToggledPropertyName(), "Selected");
  row->OnDemoteButton();  // no roster menu above the row: nothing happens
}

}  // namespace
