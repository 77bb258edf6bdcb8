/*
 * Runs the search dialog against a scripted team server, from the template through the dialog
 * stack to the rows. The fixture builds a small template by hand, and Open shows it and waits
 * until the default search is over. The tests then act on the shown copy and check the requests
 * the server received, the paging state and the widgets. A second fixture leaves the player
 * without a team, so that joining needs no confirmation. TearDown clears the dialog stack before
 * it destroys the template.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextGraphic.h"
#include "social/TeamsViewModelTestSupport.h"
#include "social/screens/TeamInfoPopupView.h"
#include "social/screens/TeamSummaryUI.h"
#include "ui/DialogStack.h"
#include "ui/InfiniteScrollerWrapper.h"

namespace Corvane::Test {
namespace {

using gateway::ScriptedReply;
using UI::InfiniteScrollerWrapper;
using UI::Teams::TeamSearchDialog;
using UI::Teams::TeamSummaryUI;

// Passing false to SetParent keeps the local values instead of the world position, so the sizes
// given here hold under any parent.
engine::Ref<engine::RectTransform> Rect(const std::string& name, engine::Vector2 size,
                                        engine::Transform* parent = nullptr) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
  if (parent) g->transform().SetParent(parent, false);
  engine::Ref<engine::RectTransform> r = g->AddComponent<engine::RectTransform>();
  r->SetSizeDelta(size);
  return r;
}

// The search dialog over a list 100 units tall of summary rows
// 30 units tall; the player leads "Owls" and the store holds 24 other teams.
class TeamSearch : public TeamsViewModelTest {
 protected:
  // LeadsATeam is virtual and is asked here rather than in a constructor, so the derived fixture's
  // answer counts.
  void SetUp() override {
    TeamsViewModelTest::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it has to be checked
    // before its server and store are used.
    if (HasFatalFailure()) return;
    if (LeadsATeam()) teams.AddTeam("Owls", "ext-1");
    for (int i = 0; i < 24; ++i) teams.AddTeam("Team " + std::to_string(i), "lead-" + std::to_string(i));
    root = engine::GameObject::Create("TeamSearch");
    root->SetActive(false);
    dialogTemplate = root->AddComponent<TeamSearchDialog>();
    // With "Owls" there are 25 teams, so full pages of 10 start at offsets 0, 10 and 20, which
    // gives the tests more than one page to load.
    dialogTemplate->_searchRequestEntryLimit = 10;
    engine::Ref<engine::RectTransform> view = Rect("List", {200, 100}, &root->transform());
    auto scroll = view->gameObject().AddComponent<engine::ScrollRect>();
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    scroll->content = Rect("Content", {200, 0}, &view->transform());
    // The content is anchored to the top edge with its pivot at the top left, so it grows
    // downwards as rows are added.
    scroll->content->SetAnchorMin({0, 1});
    scroll->content->SetAnchorMax({1, 1});
    scroll->content->SetPivot({0, 1});
    view->gameObject().AddComponent<engine::ListView>();
    auto list = view->gameObject().AddComponent<InfiniteScrollerWrapper>();
    // The row template lies inside the dialog, as in its template file.
    engine::Ref<engine::RectTransform> row = Rect("TeamEntry", {200, 30}, &root->transform());
    // The row is a template to be copied, so it is kept inactive and does not show as a row
    // itself.
    row->gameObject().SetActive(false);
    auto summary = row->gameObject().AddComponent<TeamSummaryUI>();
    summary->TeamNameField =
        engine::Ref<engine::TextGraphic>(row->gameObject().AddComponent<engine::UiMeshText>().get());
    list->ListElementData.push_back({engine::Ref<engine::GameObject>(&row->gameObject()), 0, 0, 0, false});
    list->_useOverrideInitParam = true;
    // The same 30 units as the row's height: a view of 100 units shows three full rows and part of
    // a fourth, far fewer than the 24 teams.
    list->_initParam.ItemDefaultWithPaddingSize = 30;
    dialogTemplate->_listView = list;
    dialogTemplate->_scrollRect = scroll;
    loading = engine::GameObject::Create("Loading");
    loading->transform().SetParent(&root->transform(), false);
    dialogTemplate->_loadingCircle = loading;
    noTeams = engine::GameObject::Create("NoTeams");
    noTeams->transform().SetParent(&root->transform(), false);
    dialogTemplate->_noTeamsFoundMessage = noTeams;
  }
  void TearDown() override {
    // The app may be missing when the set-up failed early, so it is tested before its stack is
    // cleared.
    if (h.App() && h.App()->DialogStack) h.App()->DialogStack->Clear();
    if (root) engine::Object::DestroyImmediate(root);
    TeamsViewModelTest::TearDown();
  }
  // The dialog stack's copy of the template, started, its default search done.
  engine::Ref<TeamSearchDialog> Open() {
    engine::Ref<TeamSearchDialog> shown = dialogTemplate->Show();
    // ASSERT macros need a function returning void, so this one uses EXPECT and hands back
    // whatever it got; the tests assert on the result themselves.
    EXPECT_TRUE(shown);
    if (shown) {
      EXPECT_TRUE(RunUntil([&] { return shown->Started() && !shown->Searching(); }));
    }
    return shown;
  }
  virtual bool LeadsATeam() const { return true; }
  // Counts what reached the server rather than calls made on the dialog, so an ask that was held
  // back shows as an unchanged number.
  size_t Searches() const { return server.RequestsTo(teams.Path("teams_search_v2.0")).size(); }

  engine::Ref<engine::GameObject> root, loading, noTeams;
  engine::Ref<TeamSearchDialog> dialogTemplate;
};

// Pages through the whole store, then looks at the rows. The cap of 5 rounds only keeps a bumper
// that never ends from looping forever; two more full pages are enough for 25 teams.
TEST_F(TeamSearch, PagesLoadAtTheEndOfTheListOnceEachAndRowsAreRecycledForTheShownWindow) {
  engine::Ref<TeamSearchDialog> dialog = Open();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(Searches(), 1u) << "the default search";
  EXPECT_FALSE(dialog->_loadingCircle->activeSelf());

  // The bumper asks for the next page; a second ask while it loads sends
  // nothing; at the end nothing more is asked for.
  for (int page = 0; page < 5 && dialog->Search()._showBumper; ++page) {
    const size_t before = Searches();
    dialog->OnLoadMoreItems();
    dialog->OnLoadMoreItems();
    // LoadPage clears this flag after it has applied the answer, so the summaries are up to date
    // once the wait ends.
    ASSERT_TRUE(RunUntil([&] { return !dialog->Search()._pageLoadRunning; }));
    EXPECT_EQ(Searches(), before + 1);
  }
  const size_t all = Searches();
  dialog->OnLoadMoreItems();
  // One frame gives a wrongly started request the chance to show up in the count.
  Frame();
  EXPECT_EQ(Searches(), all) << "past the end no page is asked for";

  const auto& summaries = dialog->Search()._teamSummaries;
  ASSERT_EQ(summaries.size(), 24u) << "every other team once, the player's own left out";
  // Duplicates collapse in the set, so 24 names out of 24 summaries prove that no page repeated a
  // team.
  std::set<std::string> names;
  for (const auto& s : summaries) names.insert(s->Name);
  EXPECT_EQ(names.size(), 24u);
  EXPECT_EQ(names.count("Owls"), 0u);

  // Rows exist for the shown window only, each bound to its own index.
  Frame();
  const auto items = dialog->_listView->ItemList();
  ASSERT_FALSE(items.empty());
  EXPECT_LT(items.size(), summaries.size());
  // A recycled row may have stood for another team before, so its text is compared with the
  // summary at the index it holds now.
  for (const auto& item : items) {
    auto row = item->gameObject().GetComponent<TeamSummaryUI>();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->TeamNameField->text(), summaries[static_cast<size_t>(item->ItemIndex)]->Name);
  }
}

// Compares object identity between the template and its copy. A copy still pointing at the
// template's own row would pass a check for a non-null prefab, hence the tests for a different
// pointer and for the parent.
TEST_F(TeamSearch, TheShownCopyListsItsRowsFromItsOwnRowTemplateAndTuning) {
  engine::Ref<TeamSearchDialog> dialog = Open();
  ASSERT_TRUE(dialog);
  ASSERT_NE(dialog.get(), dialogTemplate.get()) << "the stack shows a copy";
  const auto& elements = dialog->_listView->ListElementData;
  ASSERT_EQ(elements.size(), 1u) << "the copy keeps its row template";
  ASSERT_TRUE(elements[0].Prefab);
  EXPECT_NE(elements[0].Prefab.get(), dialogTemplate->_listView->ListElementData[0].Prefab.get());
  EXPECT_TRUE(elements[0].Prefab->transform().IsChildOf(dialog->transform()))
      << "the copy's row template is the one inside the copy";
  EXPECT_TRUE(dialog->_listView->_useOverrideInitParam);
  EXPECT_FLOAT_EQ(dialog->_listView->_initParam.ItemDefaultWithPaddingSize, 30);
  Frame();
  const auto items = dialog->_listView->ItemList();
  ASSERT_FALSE(items.empty()) << "the default search's rows are shown";
  for (const auto& item : items) {
    EXPECT_TRUE(item->gameObject().GetComponent<TeamSummaryUI>());
    EXPECT_TRUE(item->transform().IsChildOf(dialog->transform()));
  }
}

// Tells two empty lists apart: after a failure the message stays hidden and scrolling works, after
// a search without hits the message shows and scrolling is locked.
TEST_F(TeamSearch, AFailedSearchEndsLoadingWithAnEmptyListAndASearchWithNoHitSaysSo) {
  engine::Ref<TeamSearchDialog> dialog = Open();
  ASSERT_TRUE(dialog);
  // The scripted failure is used up by the next search, so the second one below gets a real
  // answer.
  teams.FailNext("teams_search_v2.0", ScriptedReply::Text("down", 500));
  dialog->SearchTeams();
  ASSERT_TRUE(RunUntil([&] { return !dialog->Searching(); }));
  EXPECT_TRUE(dialog->Search()._teamSummaries.empty());
  EXPECT_FALSE(dialog->_loadingCircle->activeSelf());
  EXPECT_TRUE(dialog->_scrollRect->vertical) << "scrolling is allowed again";
  EXPECT_FALSE(dialog->_noTeamsFoundMessage->activeSelf());

  // The template has no name field, so the first search ran with an empty name; this one is added
  // to give the second a filter.
  dialog->_teamNameField = engine::GameObject::Create("Name")->AddComponent<engine::InputField>();
  // The server does return this hit, but UpdateSearchResults takes the player's own team out,
  // which leaves nothing to show.
  dialog->_teamNameField->SetText("Owls");  // only the player's own team matches
  dialog->SearchTeams();
  ASSERT_TRUE(RunUntil([&] { return !dialog->Searching(); }));
  EXPECT_TRUE(dialog->Search()._teamSummaries.empty());
  EXPECT_TRUE(dialog->_noTeamsFoundMessage->activeSelf());
  EXPECT_FALSE(dialog->_scrollRect->vertical);
}

// The same store, the player on no team.
class TeamSearchWithoutATeam : public TeamSearch {
 protected:
  bool LeadsATeam() const override { return false; }
};

// Follows a join from the search field to the stored roster.
TEST_F(TeamSearchWithoutATeam, APlayerFindsATeamInTheListAndJoinsItFromItsRow) {
  engine::Ref<TeamSearchDialog> dialog = Open();
  ASSERT_TRUE(dialog);
  dialog->_teamNameField = engine::GameObject::Create("Name")->AddComponent<engine::InputField>();
  // Only one team matches: "Team 17" does not contain "Team 7", and the names stop at "Team 23".
  dialog->_teamNameField->SetText("Team 7");
  dialog->SearchTeams();
  ASSERT_TRUE(RunUntil([&] { return !dialog->Searching(); }));
  Frame();
  const auto items = dialog->_listView->ItemList();
  ASSERT_EQ(items.size(), 1u);
  auto row = items[0]->gameObject().GetComponent<TeamSummaryUI>();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->TeamNameField->text(), "Team 7");
  // The row was bound without a join button. IsPublicTeam reads the button's active state, so this
  // active one makes the request expect an immediate join.
  row->JoinButton = engine::GameObject::Create("Join")->AddComponent<engine::Button>();
  bool joined = false;
  // Replaces the callback InitEntryUI had set, which would have dismissed the dialog.
  row->OnTeamJoined = [&] { joined = true; };
  row->JoinImmediate();
  // Checked straight after the call, since Join locks the button before its first wait.
  EXPECT_FALSE(row->JoinButton->interactable());
  ASSERT_TRUE(RunUntil([&] { return joined; }));
  // The team is asked for again through the model, so the check does not rest on the row's own
  // callback.
  auto mine = model->GetMyTeam();
  ASSERT_TRUE(Await(mine));
  const std::optional<Net::TeamInfo> team = mine->Result();
  ASSERT_TRUE(team);
  EXPECT_EQ(team->HeaderInfo.DisplayName.value_or(""), "Team 7");
  const auto& roster = team->Roster;
  EXPECT_TRUE(std::any_of(roster.begin(), roster.end(), [](const Net::TeamRosterEntry& e) {
    return e.ExternalPlayerId == "ext-1" && e.Rank != GameConstants::TeamRank::None;
  })) << "the player is a member at the gateway";
}

}  // namespace
}  // namespace Corvane::Test
