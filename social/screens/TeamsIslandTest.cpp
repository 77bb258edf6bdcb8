/*
 * Runs the teams screens inside a test world and checks what the player would see. The fixture
 * puts a header and its HUD refs on one root object; the tests drive these, or a view of their
 * own, with the frames, server and view model of the inherited world. Results can arrive some
 * frames after the call that asks for them, so the tests wait with RunUntil before checking those.
 */
#include <gtest/gtest.h>

#include "common/DynamicRef.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "social/TeamChatTestSupport.h"
#include "social/TeamsViewModel.h"
#include "social/screens/NoTeamMenu.h"
#include "social/screens/TeamSummaryUI.h"
#include "social/screens/TeamsHUDRefs.h"
#include "social/screens/TeamsHeaderMenu.h"
#include "ui/DialogStack.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

using UI::Teams::TeamsHeaderMenu;
using UI::Teams::TeamsHUDRefs;

// The teams island's header over the team view model of a team the player
// leads ("Embers").
class TeamsIsland : public TeamChatWorld {
 protected:
  void SetUp() override {
    TeamChatWorld::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the lines below would go on over a half-built world.
    if (HasFatalFailure()) return;
    engine::Ref<engine::GameObject> root = engine::GameObject::Create("Teams");
    header = root->AddComponent<TeamsHeaderMenu>();
    header->_noTeamMenu = engine::GameObject::Create("NoTeam");
    header->_teamsChatMenu = engine::GameObject::Create("Chat");
    engine::Ref<engine::GameObject> name = engine::GameObject::Create("Name");
    // AddComponent gives a ref to the concrete UiMeshText; its pointer is wrapped again because
    // the field holds a ref to the TextGraphic base.
    header->_teamName = engine::Ref<engine::TextGraphic>(name->AddComponent<engine::UiMeshText>().get());
    header->_teamNumber = engine::Ref<engine::TextGraphic>(
        engine::GameObject::Create("No")->AddComponent<engine::UiMeshText>().get());
    header->SectionVisible = [] { return true; };
    hud = root->AddComponent<TeamsHUDRefs>();
    hud->_teamsHeaderMenu = header;
  }
  engine::Ref<TeamsHeaderMenu> header;
  engine::Ref<TeamsHUDRefs> hud;
};

TEST_F(TeamsIsland, EnteringTheIslandShowsTheTeamChatAndRemembersTheTeamsName) {
  Frame();
  hud->OnEnterScene();
  // The view is Init until the header has settled on another, so the checks below have to wait for
  // the change.
  RunUntil([&] { return header->CurrentView() != TeamsHeaderMenu::TeamsMenu::Init; });
  EXPECT_EQ(header->CurrentView(), TeamsHeaderMenu::TeamsMenu::Chat);
  EXPECT_EQ(header->_teamName->text(), "Embers");
  EXPECT_EQ(header->_teamNumber->text().front(), '#');
  EXPECT_TRUE(header->_teamsChatMenu->activeSelf());
  EXPECT_FALSE(header->_noTeamMenu->activeSelf());
  EXPECT_EQ(model->GetSavedTeamName(UI::Teams::TeamsViewModel::WhoIsAsking::TeamsHeaderMenu), "Embers");
}

TEST_F(TeamsIsland, TheNoTeamViewOffersCreatingAndFindingOnceUnlocked) {
  engine::Ref<engine::GameObject> view = engine::GameObject::Create("NoTeamView");
  // Kept inactive while the fields are filled, so the component has its buttons and text when
  // SetActive(true) brings it to life.
  view->SetActive(false);
  auto noTeam = view->AddComponent<UI::Teams::NoTeamMenu>();
  noTeam->_createTeamButtonObject = engine::GameObject::Create("Create");
  noTeam->_findTeamButtonObject = engine::GameObject::Create("Find");
  noTeam->_descriptionText = engine::Ref<engine::TextGraphic>(
      engine::GameObject::Create("Text")->AddComponent<engine::UiMeshText>().get());
  view->SetActive(true);
  EXPECT_FALSE(noTeam->_createTeamButtonObject->activeSelf()) << "hidden until the answer";
  RunUntil([&] { return !noTeam->Checking(); });
  EXPECT_TRUE(noTeam->_createTeamButtonObject->activeSelf());
  EXPECT_TRUE(noTeam->_findTeamButtonObject->activeSelf());
  EXPECT_EQ(noTeam->_descriptionText->text(), "noTeamDescription");
}

TEST_F(TeamsIsland, JoiningAnotherTeamWhileOnOneAsksFirstAndDecliningGivesTheButtonBack) {
  engine::Ref<engine::GameObject> confirm = engine::GameObject::Create("Confirm");
  auto confirmTemplate = confirm->AddComponent<CancelConfirmDialog>();
  engine::Ref<engine::GameObject> row = engine::GameObject::Create("TeamEntry");
  auto summary = row->AddComponent<UI::Teams::TeamSummaryUI>();
  summary->_cancelConfirmDialog = confirmTemplate;
  summary->JoinButton = engine::GameObject::Create("Join")->AddComponent<engine::Button>();
  Net::TeamSummary other;
  other.TeamId = "other";
  other.Name = "<b>Wolves</b>";
  other.Privacy = GameConstants::TeamPrivacy::Open;
  other.MemberCount = 1;
  summary->UpdateDataAndFields(other, {}, 30);
  EXPECT_TRUE(summary->IsPublicTeam());

  summary->JoinImmediate();
  // The button goes dead as soon as the join starts, before the wait for the dialog, which keeps a
  // second press out while the question is open.
  EXPECT_FALSE(summary->JoinButton->interactable());
  auto dialogs = Corvane::DynamicRef<>::FindByType<Tolvar::DialogStack>();
  ASSERT_TRUE(dialogs);
  RunUntil([&] { return static_cast<bool>(dialogs->TopDialog()); });
  // The cast gives null if the top dialog is of another type; the assertion then ends the test
  // before OnNo is called.
  engine::Ref<CancelConfirmDialog> asked(dynamic_cast<CancelConfirmDialog*>(dialogs->TopDialog().get()));
  ASSERT_TRUE(asked) << "the player leads a team: the leave question comes first";
  asked->OnNo();
  EXPECT_TRUE(summary->JoinButton->interactable());
  // Empties the request log, so the last check looks at what the following frame sends.
  server.ClearRequests();
  Frame();
  EXPECT_TRUE(server.Requests().empty()) << "declining sends no join request";
}

}  // namespace
}  // namespace Corvane::Test
