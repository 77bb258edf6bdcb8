// A tutorial battle against the local battle server, played by pointer input
// through the battle's input layer with the tutorial controller's limits
// handed to the input controller. The server fails the match on any request
// its script does not await, so a won match shows that every move the
// lessons refused sent nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "app/LogCaptureTestSupport.h"
#include "battle/input/BattleInputViews.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "cards/view/BattleCardViews.h"
#include "tools/battle-server/BattleServer.h"
#include "tutorial/GameplayNue.h"

namespace Corvane::Test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class TutorialMatchTest : public ScriptedMatchTest {
 protected:
  struct Run {
    int status = 0;
    std::string out, err, said;
  };
  // The tutorial match played by its pointer actions; limited: whether the
  // input controller reads the tutorial controller's limits.
  Run Play(bool limited) {
    BattleCardViews cards(ContentCardPools::LoadFolders(BattleCardViews::CardFolders(SourcePath("content"))));
    BattleInputViews input;
    LogCapture log(LogCapture::Logger::Keep);
    std::ostringstream out, err;
    Run run;
    run.status = RunHeadlessBattle(
        server_->Url(), out, err,
        [&](HeadlessBattle& battle) {
          cards.ShowOn(battle);
          input.ShowOn(battle);
          GameplayNue& nue = battle.Hub().EnableNUE(SharedConstants::MatchType::TUTORIAL1);
          if (limited) input.Input()->Controller().SetTutorial(&nue.CurrentInputLimits());
        },
        SourcePath("content/battles/tutorial.input"));
    run.out = out.str();
    run.err = err.str();
    for (const std::string& line : log.Messages(Tolvar::Log::Level::Info)) run.said += line + "\n";
    return run;
  }
  static BattleSummary Players(const std::string& out) {
    BattleSummary s = BattleSummary::FromJson(out.substr(0, out.find('\n')));
    s.Objects.reset();
    return s;
  }
};

TEST_F(TutorialMatchTest, OnlyTheLessonsMovesAreSentAndTheTutorialIsWon) {
  Start(SourcePath("content/battles/tutorial.jsonl"));
  const Run run = Play(true);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(server_->Failure(), "") << "a refused move was sent";
  EXPECT_EQ(Players(run.out), final_);
  EXPECT_THAT(run.err, Not(HasSubstr("battle: input"))) << "every action was made";
  // Each refused move says why; the card stays in hand (the summary's hand of 1).
  EXPECT_THAT(run.said, HasSubstr("creature drag refused: the card cannot be played now")) << run.said;
  EXPECT_THAT(run.said, HasSubstr("block refused: released over no attacker this pawn may block"))
      << run.said;
  EXPECT_FALSE(GameplayNue::InNueMode) << "the tutorial mode ends with the battle";
}

// Without the limits the input layer lets the pawn block the attacker the
// lesson did not name, and the server sees a request it did not await.
TEST_F(TutorialMatchTest, WithoutTheTutorialsLimitsTheRefusedBlockReachesTheServer) {
  Start(SourcePath("content/battles/tutorial.jsonl"));
  // The match cannot end once the server has failed it: a short deadline.
  setenv("CORVANE_BATTLE_DEADLINE", "5", 1);
  const Run run = Play(false);
  unsetenv("CORVANE_BATTLE_DEADLINE");
  EXPECT_NE(run.status, 0);
  EXPECT_THAT(server_->Failure(), HasSubstr("DefendAttacker"));
  EXPECT_THAT(server_->Failure(), HasSubstr("302"));
}

}  // namespace
}  // namespace Corvane::Test
