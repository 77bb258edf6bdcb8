#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/TextGraphic.h"
#include "social/TeamChatTestSupport.h"
#include "social/TeamsViewModel.h"
#include "social/screens/NoTeamMenu.h"
#include "social/screens/TeamsHUDRefs.h"
#include "social/screens/TeamsHeaderMenu.h"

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
    if (HasFatalFailure()) return;
    engine::Ref<engine::GameObject> root = engine::GameObject::Create("Teams");
    header = root->AddComponent<TeamsHeaderMenu>();
    header->_noTeamMenu = engine::GameObject::Create("NoTeam");
    header->_teamsChatMenu = engine::GameObject::Create("Chat");
    engine::Ref<engine::GameObject> name = engine::GameObject::Create("Name");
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

}  // namespace
}  // namespace Corvane::Test
