// A tutorial battle against the local battle server, played by pointer input
// through the battle's input layer with the tutorial controller's limits
// handed to the input controller. The server fails the match on any request
// its script does not await, so a won match shows that every move the
// lessons refused sent nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "battle/input/BattleInputViews.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "cards/view/BattleCardViews.h"
#include "client/ClientMain.h"
#include "common/LogCaptureTestSupport.h"
#include "engine/Application.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/NueStore.h"
#include "tutorial/GameplayNue.h"
#include "tutorial/NueTestSupport.h"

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
    RecordingBattlePresentation shown;  // the areas the lesson does not read
    LogCapture log(LogCapture::Logger::Keep);
    std::ostringstream out, err;
    Run run;
    run.status = RunHeadlessBattle(
        server_->Url(), out, err,
        [&](HeadlessBattle& battle) {
          ShowThroughRecording(battle, shown);
          cards.ShowOn(battle);
          input.ShowOn(battle);
          GameplayNue& nue = battle.Hub().EnableNUE<GameplayNue>(SharedConstants::MatchType::TUTORIAL1);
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

// The running client's battle run with the tutorial's match type: the same
// lessons, the same refusals, the tutorial won.
TEST_F(TutorialMatchTest, TheClientsBattleRunWithATutorialMatchTypePlaysTheLessonsLimits) {
  Start(SourcePath("content/battles/tutorial.jsonl"));
  LogCapture log(LogCapture::Logger::Keep);
  std::ostringstream out, err;
  const int status = ClientMain(
      {"--development", "--battle", server_->Url(), "--input", SourcePath("content/battles/tutorial.input"),
       "--match-type", "TUTORIAL1", "--data-dir", ::testing::TempDir() + "/tutorial-run-data"},
      out, err, SourcePath("content"), "");
  ASSERT_EQ(status, 0) << err.str();
  EXPECT_EQ(server_->Failure(), "") << "a refused move was sent";
  EXPECT_EQ(Players(out.str()), final_);
  std::string said;
  for (const std::string& line : log.Messages(Tolvar::Log::Level::Info)) said += line + "\n";
  EXPECT_THAT(said, HasSubstr("block refused: released over no attacker this pawn may block")) << said;
  EXPECT_FALSE(GameplayNue::InNueMode);
}

// The tutorial battle comes first: once won (the game service hands the win
// to the player's tutorial as its tag), the menu tutorial starts at the first
// step of its first script.
class TutorialAfterBattleTest : public NueTest {
 protected:
  // Played once before any menu exists: an engine that shuts down ends the
  // application of every other.
  static void SetUpTestSuite() {
    matchGateway = std::make_unique<gateway::GatewayServer>();
    matchTutorial = std::make_unique<gateway::NueStore>(*matchGateway);
    engine::Application::SetDevelopmentBuild(true);  // the local battle server speaks plain ws
    battle_server::BattleServerOptions options;
    options.script = battle_server::Script::LoadJsonLinesFile(SourcePath("content/battles/tutorial.jsonl"));
    options.acknowledgeFor = 1;
    options.onGameOver = [store = matchTutorial.get()](const battle_server::MatchEnd& end) {
      const auto& w = end.winnerIds;
      if (std::find(w.begin(), w.end(), 1) != w.end()) store->SetTags({"NUE1"});
    };
    {
      battle_server::BattleServer battle(std::move(options));
      BattleCardViews cards(
          ContentCardPools::LoadFolders(BattleCardViews::CardFolders(SourcePath("content"))));
      BattleInputViews input;
      RecordingBattlePresentation shown;  // the areas the lesson does not read
      std::ostringstream out, err;
      battleStatus = RunHeadlessBattle(
          battle.Url(), out, err,
          [&](HeadlessBattle& match) {
            ShowThroughRecording(match, shown);
            cards.ShowOn(match);
            input.ShowOn(match);
            GameplayNue& nue = match.Hub().EnableNUE<GameplayNue>(SharedConstants::MatchType::NUE1);
            input.Input()->Controller().SetTutorial(&nue.CurrentInputLimits());
          },
          SourcePath("content/battles/tutorial.input"));
      battleFailure = battle.Failure();
    }
    engine::Application::SetDevelopmentBuild(false);
  }
  static void TearDownTestSuite() {
    matchTutorial.reset();
    matchGateway.reset();
  }

  static inline std::unique_ptr<gateway::GatewayServer> matchGateway;
  static inline std::unique_ptr<gateway::NueStore> matchTutorial;
  static inline int battleStatus = -1;
  static inline std::string battleFailure;
};

TEST_F(TutorialAfterBattleTest, WinningTheTutorialBattleStartsTheMenuTutorialAtItsFirstStep) {
  // A menu script due once the first tutorial battle is won.
  Serve(
      "between NUE1 AfterBattleSeen\nawait context Main\nenable ui Main\nbrakkel - after.battle\n"
      "enable ui Main,Play\ntext - after.play\n");
  Refresh();
  nue->SetContext(SharedConstants::MenuContext::Main);
  nue->SetViewAvailable(true);
  Frame();
  EXPECT_FALSE(nue->HasValidScript()) << "before the tutorial battle no menu script is due";
  EXPECT_TRUE(TakeNotes().empty());

  ASSERT_EQ(battleStatus, 0);
  ASSERT_EQ(battleFailure, "");
  tutorial.SetTags(matchTutorial->Tags());  // the player's gateway after the battle
  Refresh();
  Frame();
  EXPECT_EQ(nue->ScriptIndex(), 0);
  EXPECT_EQ(TakeNotes(), std::vector<std::string>{"after.battle"});
  EXPECT_TRUE(nue->CanAct(SharedConstants::MenuState::Main));
  EXPECT_FALSE(nue->CanAct(SharedConstants::MenuState::Play)) << "locked until the script opens it";
}

}  // namespace
}  // namespace Corvane::Test
