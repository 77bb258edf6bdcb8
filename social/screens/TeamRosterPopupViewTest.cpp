/*
 * Checks that the roster popup stays blank until its load ends, then shows another team without
 * any actions, closes when the team is unknown, and survives being hidden in mid-load. The fixture
 * puts a team into the server's store and wires a template with only a few parts. As the template
 * has no list, the test plays the list's role: it builds row objects and passes them to InitEntry
 * itself.
 */
#include "social/screens/TeamRosterPopupView.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "social/TeamsViewModelTestSupport.h"
#include "social/screens/TeamsUserEntryUI.h"
#include "ui/DialogStack.h"

namespace Corvane::Test {
namespace {

using UI::Teams::TeamRosterPopupView;
using UI::Teams::TeamsUserCategory;
using UI::Teams::TeamsUserEntryUI;

// The roster popup's template over the team view model; the gateway's team
// store holds "<b>Wolves</b>", led by ext-2 with ext-1 as a member.
class TeamRosterPopup : public TeamsViewModelTest {
 protected:
  void SetUp() override {
    TeamsViewModelTest::SetUp();
    if (HasFatalFailure()) return;
    // The store returns the new team's id, which Show takes to name the team to load.
    wolves = teams.AddTeam("<b>Wolves</b>", "ext-2", {"ext-1"});
    root = engine::GameObject::Create("RosterPopup");
    root->SetActive(false);
    popupTemplate = root->AddComponent<TeamRosterPopupView>();
    // List, root canvas and badge images are left unset; the popup skips each part that is
    // missing.
    popupTemplate->_teamName = Text("Name");
    popupTemplate->_teamNumber = Text("Number");
    popupTemplate->_blocker = Child("Blocker");
    popupTemplate->_headerView = Child("Header");
  }
  void TearDown() override {
    if (auto stack = h.App()->DialogStack) stack->Clear();
    TeamsViewModelTest::TearDown();
  }
  engine::Ref<engine::GameObject> Child(const char* name) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(name);
    go->transform().SetParent(&root->transform(), false);
    return go;
  }
  engine::Ref<engine::TextGraphic> Text(const char* name) {
    return engine::Ref<engine::TextGraphic>(Child(name)->AddComponent<engine::UiMeshText>().get());
  }
  int32_t Dialogs() const { return h.App()->DialogStack->Count(); }

  std::string wolves;
  engine::Ref<engine::GameObject> root;
  engine::Ref<TeamRosterPopupView> popupTemplate;
};

TEST_F(TeamRosterPopup, ShowsAnotherTeamReadOnlyOnceLoadedAndClosesWhenTheTeamCannotBeLoaded) {
  struct Case {
    const char* what;
    bool known;
  };
  // The second case asks for an id the store does not hold, so the load ends without a team.
  for (const Case c : {Case{"a listed team", true}, Case{"a team that is gone", false}}) {
    SCOPED_TRACE(c.what);
    // Taken before Show, so a popup that closes must bring the count back to this number.
    const int32_t before = Dialogs();
    engine::Ref<TeamRosterPopupView> popup = popupTemplate->Show(c.known ? wolves : "no-such-team");
    ASSERT_TRUE(popup);
    // One frame lets Start hide the header and send the requests, but the team has not arrived
    // yet.
    Frame();
    EXPECT_FALSE(popup->_headerView->activeSelf()) << "blank until the team has loaded";
    // A failed load sets Loaded too and may destroy the popup before the next poll, so either
    // state ends the wait.
    ASSERT_TRUE(RunUntil([&] { return !popup || popup->Loaded(); }));
    if (!c.known) {
      ASSERT_TRUE(RunUntil([&] { return !popup; })) << "a failed load closes the popup";
      EXPECT_EQ(Dialogs(), before);
      continue;
    }
    EXPECT_FALSE(popup->_blocker->activeSelf());
    EXPECT_TRUE(popup->_headerView->activeSelf());
    EXPECT_EQ(popup->_teamName->text(), "<b>Wolves</b>");
    EXPECT_FALSE(popup->_teamName->richText()) << "a team name is never markup";
    // Only the leading sign is checked, as the rest depends on the id the store gave out.
    EXPECT_EQ(popup->_teamNumber->text().front(), '#');

    // A heading, then both members best first; read-only rows, the rank
    // badge on the best member only.
    ASSERT_EQ(popup->Roster().ItemCount(), 3);
    // The status label is left unset, which the heading accepts, so only the category text is
    // checked.
    engine::Ref<engine::GameObject> heading = engine::GameObject::Create("UserCategory");
    auto category = heading->AddComponent<TeamsUserCategory>();
    category->_category = engine::Ref<engine::TextGraphic>(heading->AddComponent<engine::UiMeshText>().get());
    popup->InitEntry(0, *heading);
    EXPECT_FALSE(category->_category->text().empty());
    std::vector<std::string> badges;
    // Index 0 is the heading, so the two members stand at 1 and 2.
    for (int32_t i = 1; i < 3; ++i) {
      engine::Ref<engine::GameObject> go = engine::GameObject::Create("UserEntry");
      auto row = go->AddComponent<TeamsUserEntryUI>();
      // The badge and the buttons start out active, so one found inactive later was switched off
      // by InitEntry.
      row->_rankBadge = engine::GameObject::Create("Badge");
      for (auto* b : {&row->_promoteButton, &row->_kickButton, &row->_muteButton})
        *b = engine::GameObject::Create("Button")->AddComponent<engine::Button>();
      popup->InitEntry(i, *go);
      for (auto* b : {&row->_promoteButton, &row->_kickButton, &row->_muteButton})
        EXPECT_FALSE((*b)->gameObject().activeSelf()) << "another team's roster offers no action";
      badges.push_back(row->_rankBadge->activeSelf() ? "badge" : "-");
    }
    EXPECT_EQ(badges, (std::vector<std::string>{"badge", "-"}));
    popup->Dismiss();
  }
}

// Hiding the popup stops its routine but not the requests already sent; showing it again must
// finish the load from those.
TEST_F(TeamRosterPopup, ALoadCutShortByHidingGoesOnWhenShownAgain) {
  engine::Ref<TeamRosterPopupView> popup = popupTemplate->Show(wolves);
  ASSERT_TRUE(popup);
  Frame();  // the load has started and waits on the gateway
  // Cleared once the first request is out, so a team request found in the log at the end could
  // only be a second one.
  server.ClearRequests();
  popup->gameObject().SetActive(false);
  // Leaves the server ample frames to answer, which shows that a hidden popup does not finish its
  // load on its own.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(popup->Loaded());
  popup->gameObject().SetActive(true);
  // The popup has to survive here, so unlike in the test above an empty reference does not end the
  // wait.
  ASSERT_TRUE(RunUntil([&] { return popup && popup->Loaded(); }));
  // Both stored members, ext-2 and ext-1, prove that the resumed load really applied the team.
  EXPECT_EQ(popup->Roster().SortedTeamMembers.size(), 2u);
  EXPECT_TRUE(server.RequestsTo(teams.Path("teams_get_team_v2.1")).empty())
      << "the resumed load waits on the request it sent, sending no second one";
}

}  // namespace
}  // namespace Corvane::Test
