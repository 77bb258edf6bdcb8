#include "social/screens/TeamInfoPopupView.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/TextGraphic.h"
#include "social/TeamsViewModelTestSupport.h"
#include "ui/DialogStack.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

using UI::Teams::TeamInfoPopupView;

// The info popup template over the team view model of a player who founded
// "Owls".
class TeamInfoPopupTest : public TeamsViewModelTest {
 protected:
  void SetUp() override {
    TeamsViewModelTest::SetUp();
    if (HasFatalFailure()) return;
    UseFoundingConfig();
    if (HasFatalFailure()) return;
    auto created = model->CreateTeam({"Owls", "hi", "b1", GameConstants::TeamPrivacy::Closed, ""});
    ASSERT_TRUE(Await(created));
    ASSERT_TRUE(created->Result());
    root = engine::GameObject::Create("TeamInfo");
    root->SetActive(false);
    popupTemplate = root->AddComponent<TeamInfoPopupView>();
    popupTemplate->_teamName = Text("Name");
    popupTemplate->_teamDescription = Text("Description");
    popupTemplate->_totalMembers = Text("Members");
    popupTemplate->_averageLevel = Text("Level");
    popupTemplate->_region = Text("Region");
    popupTemplate->_editTeamButton = engine::GameObject::Create("Edit");
    popupTemplate->_editTeamButton->transform().SetParent(&root->transform(), false);
    popupTemplate->_cancelConfirmDialog =
        engine::GameObject::Create("Confirm")->AddComponent<CancelConfirmDialog>();
    popupTemplate->_waitDialog = engine::GameObject::Create("Wait")->AddComponent<WaitDialog>();
  }
  void TearDown() override {
    if (auto stack = h.App()->DialogStack) stack->Clear();
    TeamsViewModelTest::TearDown();
  }
  engine::Ref<engine::TextGraphic> Text(const char* name) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(name);
    go->transform().SetParent(&root->transform(), false);
    return engine::Ref<engine::TextGraphic>(go->AddComponent<engine::UiMeshText>().get());
  }
  engine::Ref<CancelConfirmDialog> Question() {
    auto stack = h.App()->DialogStack;
    return stack ? engine::Ref<CancelConfirmDialog>(
                       dynamic_cast<CancelConfirmDialog*>(stack->TopDialog().get()))
                 : engine::Ref<CancelConfirmDialog>();
  }

  engine::Ref<engine::GameObject> root;
  engine::Ref<TeamInfoPopupView> popupTemplate;
};

TEST_F(TeamInfoPopupTest, FiguresCountJoinedMembersAndAverageEveryEntry) {
  Net::TeamInfo info;
  info.HeaderInfo.DisplayName = "<i>Owls</i>";
  auto entry = [](int32_t level, bool joined) {
    Net::TeamRosterEntry e;
    e.Level = level;
    if (joined) e.JoinTimestamp = DateTime{};
    return e;
  };
  info.Roster = {entry(1, true), entry(2, true), entry(4, true), entry(10, false), entry(8, false)};
  auto shown = popupTemplate->Show(info, false);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->_totalMembers->text(), "3") << "pending applicants are not counted";
  EXPECT_EQ(shown->_averageLevel->text(), "5") << "all five entries: 25 / 5";
  EXPECT_EQ(shown->_teamName->text(), "<i>Owls</i>");
  EXPECT_FALSE(shown->_teamName->richText()) << "a player-written name carries no markup";
  EXPECT_EQ(shown->_region->text(), "Somewhere");
  EXPECT_FALSE(shown->_editTeamButton->activeSelf()) << "only the leader edits";
  EXPECT_TRUE(popupTemplate->Show(info, true)->_editTeamButton->activeSelf());
}

TEST_F(TeamInfoPopupTest, LeavingAsksFirstAndDecliningKeepsTheTeam) {
  auto team = FetchTeam();
  ASSERT_TRUE(team);
  auto shown = popupTemplate->Show(*team, true);
  ASSERT_TRUE(shown);
  shown->LeaveTeam();
  auto question = Question();
  ASSERT_TRUE(question);
  server.ClearRequests();
  question->OnNo();
  Frame();
  EXPECT_TRUE(server.Requests().empty()) << "no sends nothing";
  EXPECT_TRUE(shown->IsOpen());
  EXPECT_TRUE(FetchTeam().has_value());

  shown->LeaveTeam();
  question = Question();
  ASSERT_TRUE(question);
  question->OnYes();
  EXPECT_TRUE(WaitDialog::Master()) << "leaving runs under a wait dialog";
  ASSERT_TRUE(RunUntil([&] { return !shown || !shown->IsOpen(); }));
  EXPECT_FALSE(WaitDialog::Master());
  EXPECT_FALSE(FetchTeam().has_value());
}

}  // namespace
}  // namespace Corvane::Test
