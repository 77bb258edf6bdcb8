/*
 * Runs the team info popup against a test server, checking the figures it derives from a roster
 * and the path of leaving a team: press, question, answer, request. The fixture founds a real team
 * through the view model and builds an inactive template; Show puts a popup on the app's dialog
 * stack and returns it, and the assertions read that returned popup. Leaving spans several frames,
 * so the tests step frames by hand or poll with RunUntil, and the server's request log tells
 * whether anything was sent.
 */
#include "social/screens/TeamInfoPopupView.h"

#include <algorithm>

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
    // A fatal assertion only returns from the function it stands in, so each helper that may fail
    // is followed by this check before its results are used.
    if (HasFatalFailure()) return;
    UseFoundingConfig();
    if (HasFatalFailure()) return;
    auto created = model->CreateTeam({"Owls", "hi", "b1", GameConstants::TeamPrivacy::Closed, ""});
    ASSERT_TRUE(Await(created));
    // Await tells that the request finished; the result tells that the team was really created.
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
    // Dialogs a test left open are cleared while the app still exists, before the base fixture is
    // torn down.
    if (auto stack = h.App()->DialogStack) stack->Clear();
    TeamsViewModelTest::TearDown();
  }
  engine::Ref<engine::TextGraphic> Text(const char* name) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(name);
    go->transform().SetParent(&root->transform(), false);
    return engine::Ref<engine::TextGraphic>(go->AddComponent<engine::UiMeshText>().get());
  }
  // Looks at the top dialog only. It yields an empty reference when there is no stack or another
  // kind of dialog is on top, so callers can poll it.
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
  // The join timestamp alone marks an entry as joined, whatever its value; an entry without one is
  // a pending applicant.
  auto entry = [](int32_t level, bool joined) {
    Net::TeamRosterEntry e;
    e.Level = level;
    if (joined) e.JoinTimestamp = DateTime{};
    return e;
  };
  // The levels tell the two rules apart: three entries joined, so the count is 3, while the
  // average takes all five, (1 + 2 + 4 + 10 + 8) / 5 = 5. Over the joined entries alone it would
  // be 7 / 3.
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
  // Emptied after the question is up, so that whatever the log holds next was caused by the
  // answer.
  server.ClearRequests();
  question->OnNo();
  // Gives a request that a declined question might send a frame in which to show up.
  Frame();
  EXPECT_TRUE(server.Requests().empty()) << "no sends nothing";
  EXPECT_TRUE(shown->IsOpen());
  EXPECT_TRUE(FetchTeam().has_value());

  shown->LeaveTeam();
  question = Question();
  ASSERT_TRUE(question);
  question->OnYes();
  EXPECT_TRUE(WaitDialog::Master()) << "leaving runs under a wait dialog";
  // The popup may be destroyed between two polls, and its reference then tests false, so that has
  // to be checked before IsOpen is called.
  ASSERT_TRUE(RunUntil([&] { return !shown || !shown->IsOpen(); }));
  EXPECT_FALSE(WaitDialog::Master());
  EXPECT_FALSE(FetchTeam().has_value());
}

// Covers presses that arrive before the question can block them as well as presses spread over
// frames. Each case must end with one question, one request and no team.
TEST_F(TeamInfoPopupTest, EveryRunOfPressesOnLeaveAsksOnceAndLeavesOnce) {
  struct Case {
    const char* name;
    // For example, {2} is two presses before any frame passes, and {1, 1, 1} is one press in each
    // of three frames.
    std::vector<int32_t> pressesPerFrame;  // presses of leave, frame after frame
  };
  const Case cases[] = {
      {"double press in one frame", {2}},
      {"triple press in one frame", {3}},
      {"triple press on consecutive frames", {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case uses the team from SetUp; each later one finds that the case before it left
    // the team, and founds a new one.
    if (!FetchTeam()) {
      auto created = model->CreateTeam({"Owls", "hi", "b1", GameConstants::TeamPrivacy::Closed, ""});
      ASSERT_TRUE(Await(created));
    }
    auto team = FetchTeam();
    ASSERT_TRUE(team);
    auto shown = popupTemplate->Show(*team, true);
    ASSERT_TRUE(shown);
    // Counted after Show, so the popup itself is already included and one more dialog can only be
    // the question.
    const int32_t before = h.App()->DialogStack->Count();
    for (const int32_t presses : c.pressesPerFrame) {
      for (int32_t i = 0; i < presses; ++i) shown->LeaveTeam();
      Frame();
    }
    EXPECT_EQ(h.App()->DialogStack->Count(), before + 1) << "one question";
    // The player says yes to every question on top of the stack, one frame
    // apart, until none is left and the popup has gone.
    server.ClearRequests();
    int32_t answered = 0;
    // This condition also acts: it answers at most one question per poll and returns false, so a
    // frame passes and a second question underneath would come to the top and be counted too.
    ASSERT_TRUE(RunUntil([&] {
      if (auto question = Question()) {
        question->OnYes();
        ++answered;
        return false;
      }
      const auto& dialogs = h.App()->DialogStack->Dialogs();
      // Question sees only the top of the stack, so the whole stack is searched for a question
      // covered by another dialog. The template keyword is needed because d has a deduced type.
      const bool asking = std::any_of(dialogs.begin(), dialogs.end(), [](const auto& d) {
        return static_cast<bool>(d.template as<CancelConfirmDialog>());
      });
      return !asking && !WaitDialog::Master() && (!shown || !shown->IsOpen());
    }));
    EXPECT_EQ(answered, 1);
    // The log was cleared before the first answer, so this counts the requests of this case alone.
    EXPECT_EQ(server.CountTo(teams.Path("teams_leave_v2.0")), 1u);
    EXPECT_FALSE(WaitDialog::Master());
    EXPECT_FALSE(FetchTeam().has_value());
  }
}

}  // namespace
}  // namespace Corvane::Test
