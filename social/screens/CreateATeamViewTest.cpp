/*
 * Drives the create and edit team dialog over the team view model and a local gateway, from a
 * freshly built template to the team that FetchTeam then returns. Open builds the template, shows
 * it and runs frames until the dialog has loaded, so a test body starts with limits, leagues and a
 * badge in place. Tests that send a request run frames until the dialog has closed, and only then
 * look at the wait dialog and the stored team. Text typed by a player and text set by code take
 * different paths: only a focused field is filtered, and only when a frame runs.
 */
#include "social/screens/CreateATeamView.h"

#include <gtest/gtest.h>

#include "common/MirelleInputFieldHandler.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/Toggle.h"
#include "progression/leagues/LeagueViewModel.h"
#include "social/TeamsViewModelTestSupport.h"
#include "social/screens/TeamsBadgeSelectionMenu.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

using UI::Teams::CreateATeamView;
using Privacy = GameConstants::TeamPrivacy;

// The create and edit dialog templates over the team view model, with the
// league table of the local gateway, a badge asset of two badges ("b1" not
// enabled, "b2" enabled) and a wait dialog template.
class TeamDialogTest : public TeamsViewModelTest {
 protected:
  // A fatal assertion inside a called function returns from that function only, so HasFatalFailure
  // is asked after each helper that can fail; otherwise the setup would carry on over a half-built
  // fixture.
  void SetUp() override {
    TeamsViewModelTest::SetUp();
    if (HasFatalFailure()) return;
    Add<LeagueViewModel>();
    UseFoundingConfig();
    if (HasFatalFailure()) return;
    badges = std::make_shared<TeamsBadgeSettings>();
    // With just one enabled badge the random pick has a single possible outcome, which lets tests
    // expect "b2" without seeding the generator.
    badges->TeamsBadgeData = {{"b1", "One", false, {}, {1, 0, 0, 1}}, {"b2", "Two", true, {}, {0, 1, 0, 1}}};
    waitTemplate = engine::GameObject::Create("Wait")->AddComponent<WaitDialog>();
  }
  // A test that stops at a failed ASSERT can leave its dialog open, so the stack is emptied before
  // the base class tears down its own part.
  void TearDown() override {
    if (auto stack = h.App()->DialogStack) stack->Clear();
    TeamsViewModelTest::TearDown();
  }

  engine::Ref<MirelleInputFieldHandler> Field(engine::GameObject& parent, const char* name) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    go->AddComponent<engine::RectTransform>();
    auto handler = go->AddComponent<MirelleInputFieldHandler>();
    handler->InputField = go->AddComponent<engine::UiMeshInputField>();
    return handler;
  }
  template <class T>
  engine::Ref<T> Part(engine::GameObject& parent, const char* name) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(name);
    go->transform().SetParent(&parent.transform(), false);
    return go->AddComponent<T>();
  }
  engine::Ref<engine::TextGraphic> Text(engine::GameObject& parent, const char* name) {
    return engine::Ref<engine::TextGraphic>(Part<engine::UiMeshText>(parent, name).get());
  }

  // Shows a dialog from a fresh template and runs until it has loaded.
  engine::Ref<CreateATeamView> Open(bool edit) {
    engine::Ref<engine::GameObject> root = engine::GameObject::Create(edit ? "EditTeam" : "CreateTeam");
    root->SetActive(false);  // a template, as a scene holds it
    auto view = root->AddComponent<CreateATeamView>();
    view->_isEditTeamPanel = edit;
    // The edit template has no name field: TeamNameHandler stays empty there and the name shows in
    // _editModeTeamName, so edit tests must not touch the handler.
    if (!edit) view->TeamNameHandler = Field(*root, "Name");
    view->TeamDescriptionHandler = Field(*root, "Description");
    view->_privacyOpen = Part<engine::Toggle>(*root, "Open");
    view->_privacyClosed = Part<engine::Toggle>(*root, "Closed");
    view->_privacyPrivate = Part<engine::Toggle>(*root, "Private");
    view->_createCostValue = Text(*root, "Cost");
    view->_editModeTeamName = Text(*root, "TeamName");
    view->_leagueDropdown = Part<engine::Dropdown>(*root, "League");
    view->_badgeImage = Part<engine::Image>(*root, "Badge");
    view->_teamsBadgeSettings = badges;
    view->_waitDialog = waitTemplate;
    view->_createButton = Part<engine::Button>(*root, "Create");
    templates.push_back(root);
    engine::Ref<CreateATeamView> shown = view->Show();
    // ASSERT macros need a void function, so a failed Show is recorded with EXPECT and the empty
    // reference goes back to the caller, which asserts on it before use.
    EXPECT_TRUE(shown);
    if (!shown) return shown;
    EXPECT_TRUE(RunUntil([&] { return shown->Loaded(); }));
    return shown;
  }
  // The text of a field after the player typed `typed` into it and a frame ran.
  std::string Typed(const engine::Ref<MirelleInputFieldHandler>& field, const std::string& typed) {
    // Focus has to come before the frame, since the dialog's per-frame filter skips fields without
    // it and the text would come back as typed.
    field->InputField->ActivateInputField();
    field->SetText(typed);
    Frame();
    return field->Text();
  }

  std::shared_ptr<TeamsBadgeSettings> badges;
  engine::Ref<WaitDialog> waitTemplate;
  std::vector<engine::Ref<engine::GameObject>> templates;
};

TEST_F(TeamDialogTest, TheCreateDialogTakesItsLimitsFromTheConfigurationAndFiltersAsThePlayerTypes) {
  auto view = Open(false);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->TeamNameHandler->InputField->characterLimit(), 8);
  EXPECT_EQ(view->TeamDescriptionHandler->InputField->characterLimit(), 6);
  EXPECT_EQ(view->_createCostValue->text(), "500");
  EXPECT_EQ(view->LeagueKeys().size(), 3u);
  EXPECT_EQ(view->_leagueDropdown->options().size(), 3u);
  ASSERT_TRUE(view->CurrentBadgeEntry());
  EXPECT_EQ(view->CurrentBadgeEntry()->Uuid, "b2") << "no offered badges: a random enabled one of the asset";

  struct Case {
    const char* name;
    std::string typed, kept;
  };
  // The name limit is 8 units. "  Owls " loses its two leading blanks and keeps the trailing one,
  // as 5 units fit; "Nighthawks" has 10 units and loses its last two; the invalid byte counts as
  // one unit, which leaves room for 7 of the 10,000 letters.
  const Case cases[] = {
      {"leading blanks go as they are typed", "  Owls ", "Owls "},
      {"a long paste is cut to the limit", "Nighthawks", "Nighthaw"},
      {"a huge paste with invalid bytes", "\xFF" + std::string(10'000, 'x'),
       "\xEF\xBF\xBD" + std::string(7, 'x')},  // the field shows U+FFFD
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Typed(view->TeamNameHandler, c.typed), c.kept);
  }
  view->TeamNameHandler->InputField->DeactivateInputField();
  // Six units are within the limit of 8, so removing the blanks is the only change the filter
  // could make here.
  view->TeamNameHandler->SetText("  Owls");
  Frame();
  EXPECT_EQ(view->TeamNameHandler->Text(), "  Owls") << "a field without focus is left alone";
}

TEST_F(TeamDialogTest, CreatingSendsTheTrimmedNameUnderAWaitDialogAndCloses) {
  auto view = Open(false);
  ASSERT_TRUE(view);
  // The field has no focus, so the blanks on both sides are still there when CreateTeam reads the
  // form; the trimming seen below happens while the request is built.
  view->TeamNameHandler->SetText(" Owls  ");
  view->TeamDescriptionHandler->SetText("hoot");
  view->_leagueDropdown->SetValueWithoutNotify(1);
  // Read before the request, because the dialog and its key list may be gone once the create has
  // finished.
  const std::string league = view->LeagueKeys().at(1);
  view->CreateTeam();
  // No frame has run since CreateTeam, so the wait dialog must already be up when that call
  // returns.
  EXPECT_TRUE(WaitDialog::Master()) << "the request runs under a wait dialog";
  // The reference can turn empty when the closed dialog is destroyed, so it is tested before
  // IsOpen is called on it.
  ASSERT_TRUE(RunUntil([&] { return !view || !view->IsOpen(); }));
  EXPECT_FALSE(WaitDialog::Master());
  auto team = FetchTeam();
  ASSERT_TRUE(team);
  EXPECT_EQ(team->HeaderInfo.DisplayName.value_or(""), "Owls");
  EXPECT_EQ(team->HeaderInfo.Description.value_or(""), "hoot");
  EXPECT_EQ(team->HeaderInfo.Privacy, Privacy::Private) << "no privacy toggle on";
  EXPECT_EQ(team->HeaderInfo.BadgeId, "b2");
  EXPECT_EQ(team->HeaderInfo.MinimumLeague, league);
}

TEST_F(TeamDialogTest, AFailedCreateClosesTheWaitDialogAndTheDialogWithoutATeam) {
  BroadcastPlayer(10);  // below the price
  auto view = Open(false);
  ASSERT_TRUE(view);
  view->TeamNameHandler->SetText("Owls");
  view->CreateTeam();
  ASSERT_TRUE(RunUntil([&] { return !view || !view->IsOpen(); }));
  EXPECT_FALSE(WaitDialog::Master());
  // A successful create closes the dialog as well, so the missing team is what tells this outcome
  // apart.
  EXPECT_FALSE(FetchTeam().has_value());
}

TEST_F(TeamDialogTest, EditingAnUnknownBadgeAndLeagueKeepsTheTemplateLeagueAndSendsAnEmptyBadge) {
  // Neither the badge id nor the league is known to the dialog's lists. The team is made through
  // the model and awaited first, as the edit dialog fills its fields from an existing team.
  auto created = model->CreateTeam({"Owls", "old", "gone-badge", Privacy::Closed, "league-unknown"});
  ASSERT_TRUE(Await(created));
  ASSERT_TRUE(created->Result());
  auto view = Open(true);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->_editModeTeamName->text(), "Owls");
  EXPECT_EQ(view->TeamDescriptionHandler->Text(), "old");
  EXPECT_TRUE(view->_privacyClosed->isOn());
  EXPECT_FALSE(view->_privacyOpen->isOn());
  EXPECT_FALSE(view->_privacyPrivate->isOn());
  ASSERT_TRUE(view->CurrentBadgeEntry());
  EXPECT_EQ(view->CurrentBadgeEntry()->Uuid, "") << "the image-not-found entry";
  EXPECT_EQ(view->_leagueDropdown->value(), 0) << "no league matches: the template's choice";

  view->_privacyClosed->SetIsOnWithoutNotify(false);
  view->_privacyOpen->SetIsOnWithoutNotify(true);
  // The drop-down still stands at 0, so saving replaces "league-unknown" with the first key
  // although no league was picked.
  const std::string league = view->LeagueKeys().at(0);
  view->SaveTeamInfo();
  ASSERT_TRUE(RunUntil([&] { return !view || !view->IsOpen(); }));
  auto team = FetchTeam();
  ASSERT_TRUE(team);
  EXPECT_EQ(team->HeaderInfo.BadgeId, "");
  EXPECT_EQ(team->HeaderInfo.Privacy, Privacy::Open);
  EXPECT_EQ(team->HeaderInfo.MinimumLeague, league);
  EXPECT_EQ(team->HeaderInfo.DisplayName.value_or(""), "Owls") << "the name cannot change";
}

TEST_F(TeamDialogTest, AMembershipChangeElsewhereClosesTheCreateDialogAndAHiddenOneReloadsLater) {
  auto view = Open(false);
  ASSERT_TRUE(view);
  view->gameObject().SetActive(false);
  // Raised while the object is inactive, so the dialog can only note the reload; activating it
  // again takes the note up at once, without a frame in between.
  model->OnTeamConfigChanged();
  EXPECT_TRUE(view->ConfigReloadQueued()) << "hidden: the step waits for the next showing";
  view->gameObject().SetActive(true);
  EXPECT_FALSE(view->ConfigReloadQueued());

  model->OnMyTeamMembershipChanged();
  EXPECT_FALSE(view->IsOpen()) << "the player joined a team elsewhere";
  const std::size_t listeners = model->OnMyTeamMembershipChanged.size();
  model->OnMyTeamMembershipChanged();
  EXPECT_EQ(model->OnMyTeamMembershipChanged.size(), listeners) << "a closed dialog listens no more";
}

TEST_F(TeamDialogTest, EveryRunOfPressesOnTheCreateOrSaveControlSendsOneRequest) {
  struct Case {
    const char* name;
    bool edit;
    std::vector<int32_t> pressesPerFrame;  // presses of the control, frame after frame
  };
  // {2} presses twice before any frame runs, so the second press meets a request that has only
  // just begun; {1, 1, 1} lets a frame pass after each press, so later ones meet it further along.
  const Case cases[] = {
      {"create, double press in one frame", false, {2}},
      {"create, triple press in one frame", false, {3}},
      {"create, presses on consecutive frames", false, {1, 1, 1}},
      {"save, double press in one frame", true, {2}},
      {"save, triple press on consecutive frames", true, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.edit) {
      auto created = model->CreateTeam({"Owls", "old", "b2", Privacy::Closed, "league-unknown"});
      ASSERT_TRUE(Await(created));
    }
    auto view = Open(c.edit);
    ASSERT_TRUE(view);
    if (!c.edit) view->TeamNameHandler->SetText("Owls");
    const char* route = c.edit ? "teams_update_v2.0" : "teams_create_v2.0";
    // Cleared after the team was seeded and the dialog loaded, so the count below covers the
    // presses alone.
    server.ClearRequests();
    for (const int32_t presses : c.pressesPerFrame) {
      // An earlier press may already have closed and destroyed the dialog, hence the check before
      // each one.
      for (int32_t i = 0; i < presses; ++i)
        if (view) view->_createButton->Press();
      Frame();
    }
    ASSERT_TRUE(RunUntil([&] { return !view || !view->IsOpen(); }));
    EXPECT_EQ(server.CountTo(teams.Path(route)), 1u);
    EXPECT_FALSE(WaitDialog::Master()) << "every wait dialog shown was closed";
    // Every case starts from a player without a team, so this one's team is left, and a failure
    // here ends the whole test instead of misleading the cases after it.
    auto left = model->LeaveTeam();
    ASSERT_TRUE(Await(left));
    ASSERT_FALSE(FetchTeam().has_value());
  }
}

}  // namespace
}  // namespace Corvane::Test
