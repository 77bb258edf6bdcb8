// Whole matches played by the seeded player as the running client plays them
// (`corvane-client --battle URL --player SEED`) against the local battle
// server refusing every request its match does not await.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "client/ClientMain.h"
#include "engine/Application.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/player/ScriptedPlayer.h"

namespace Corvane {
namespace {

using Corvane::Test::SourcePath;
using ::testing::HasSubstr;

struct Played {
  int status = 0;
  std::string out, err;
  std::size_t refused = 0;
  std::string failure;
};

Played Play(battle_server::Script script, uint64_t seed, std::vector<std::string> extra = {},
            bool refuseUnscripted = true,
            std::function<battle_server::FaultPlan(int32_t connection)> faults = {}) {
  battle_server::BattleServerOptions options;
  options.script = std::move(script);
  options.refuseUnscripted = refuseUnscripted;
  options.faults = std::move(faults);
  battle_server::BattleServer server(std::move(options));
  std::vector<std::string> args = {"--development",
                                   "--battle",
                                   server.Url(),
                                   "--player",
                                   std::to_string(seed),
                                   "--data-dir",
                                   ::testing::TempDir() + "/played-match-data-" + std::to_string(seed)};
  args.insert(args.end(), extra.begin(), extra.end());
  std::ostringstream out, err;
  Played run;
  run.status = ClientMain(args, out, err, SourcePath("content"), "", SeededBattlePlayers());
  engine::Application::SetDevelopmentBuild(false);
  run.out = out.str();
  run.err = err.str();
  run.refused = server.Refused().size();
  run.failure = server.Failure();
  return run;
}

// The players' part of the summary the run printed.
BattleSummary Players(const std::string& out) {
  BattleSummary s = BattleSummary::FromJson(out.substr(0, out.find('\n')));
  s.Objects.reset();
  return s;
}

void ExpectEndsAsStated(const std::string& match, uint64_t seed, std::vector<std::string> extra = {},
                        std::function<battle_server::FaultPlan(int32_t connection)> faults = {}) {
  SCOPED_TRACE(match + " seed " + std::to_string(seed));
  const auto script = battle_server::Script::LoadMatchFile(SourcePath("content/battles/" + match));
  const Played run = Play(script, seed, std::move(extra), true, std::move(faults));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Players(run.out), Test::StatedFinal(script)) << run.out;
  EXPECT_TRUE(run.failure.empty()) << run.failure;
  EXPECT_THAT(run.err, HasSubstr("player: move 1:"));
  EXPECT_THAT(run.err, ::testing::Not(HasSubstr("stalled")));
}

// The mulligan, a creature, a targeted spell, an artifact, the hero power, a
// server choice, an attack and a block, each awaited exactly: every seed
// finds them among the moves the client allows.
class PlayedMovesMatch : public ::testing::TestWithParam<uint64_t> {};

TEST_P(PlayedMovesMatch, EndsAsItsServerStates) { ExpectEndsAsStated("moves.jsonl", GetParam() * 7919); }

INSTANTIATE_TEST_SUITE_P(TwentySeeds, PlayedMovesMatch, ::testing::Range<uint64_t>(1, 21));

// The first connection dropped in the local player's first main phase: the
// client rejoins and sends again the requests the server has not
// acknowledged (those whose acknowledgement the cut took), and the server
// acknowledges them anew while the player's next moves await their own
// answers.
TEST(PlayedMatch, AMatchCutInItsFirstMainPhaseEndsAsStated) {
  for (const int32_t cut : {33, 36, 37}) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " frames");
    ExpectEndsAsStated("moves.jsonl", 1, {}, [cut](int32_t connection) {
      battle_server::FaultPlan plan;
      if (connection == 0) plan.cutAfterFrames = cut;
      return plan;
    });
  }
}

TEST(PlayedMatch, TheDuelAndTheTutorialEndAsStated) {
  ExpectEndsAsStated("duel.jsonl", 3);
  // The tutorial controller holds the input to the lesson's moves.
  ExpectEndsAsStated("tutorial.jsonl", 5, {"--match-type", "TUTORIAL1"});
}

// A match awaiting a play of a card the player never holds: every move is
// refused, the pass last (the client forecasts the opponent's turn, which the
// server never starts), and the player stalls within its bounded frames with
// one line naming what it waited for.
TEST(PlayedMatch, AnAwaitNoLegalMoveMeetsEndsInAStall) {
  std::ifstream in(SourcePath("content/battles/moves.jsonl"));
  std::ostringstream text;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("\"$await\":{\"ID\":\"PlayCreatureRequest\"") != std::string::npos)
      line =
          R"({"$await":{"ID":"PlayCreatureRequest","LivingID":999,"FieldIndex":0,"LivingIdToReplace":-1}})";
    if (line.find("$final") == std::string::npos) text << line << "\n";
  }
  const std::string path = ::testing::TempDir() + "/unmeetable.jsonl";
  std::ofstream(path) << text.str();
  const Played run = Play(battle_server::Script::LoadMatchFile(path), 11);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_GT(run.refused, 0u);
  EXPECT_TRUE(run.failure.empty());
  std::size_t lines = 0;
  for (std::size_t at = run.err.find("battle: the player stalled"); at != std::string::npos;
       at = run.err.find("battle: the player stalled", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << run.err;
  EXPECT_THAT(run.err, HasSubstr("battle: the player stalled, waiting for a legal move in Warmup/remote"));
  EXPECT_THAT(run.err, HasSubstr("player: pass not processed"));
}

// A server that takes every request the match does not await (no refusal,
// each acknowledged) and a trick in hand: arming it (answered outside the
// stream, the card shown again) changes nothing the player reads, so it is
// not taken again and again; the player passes and the match ends. The
// player's first move waits for the main phase's start to be handled whole:
// taken while its handler still waited, the move's state would name the
// message before, and the arm would seem to lead somewhere new. Nor is the
// arm taken for refused when a refusal of another move (as a server sends
// again for a refused request the client sent anew after a rejoin) comes
// before its answer.
TEST(PlayedMatch, AMoveThatLeadsBackToWhereThePlayerWasIsNotTakenForever) {
  const std::string start =
      R"({"ID":"CreatePlayer","Timestamp":1700000000000,"MessageIndex":0,"PlayerLivingID":1,"Health":25,"WayriderID":"7c433850-0728-4c6d-8ea4-73a5761808e9","DisplayName":"Dolmak"}
{"ID":"CreatePlayer","Timestamp":1700000000000,"MessageIndex":1,"PlayerLivingID":2,"Health":25,"WayriderID":"b044bca0-bb7a-4e41-815d-e6b393ed07ff","DisplayName":"Ezmar"}
{"ID":"InitializePlayer","Timestamp":1700000000000,"MessageIndex":2,"PlayerLivingID":1,"graphIds":[]}
{"ID":"InitializePlayer","Timestamp":1700000000000,"MessageIndex":3,"PlayerLivingID":2,"graphIds":[]}
{"ID":"AssignLocalPlayer","Timestamp":1700000000000,"MessageIndex":4,"PlayerLivingID":1,"MulliganType":3,"DeckColor":1,"GameId":"5e7a0001-66c0-4a11-8b0d-000000000001"}
{"ID":"CreateCard","Timestamp":1700000000000,"MessageIndex":5,"LivingID":101,"PlayerLivingID":1,"Location":0,"LocationPlayerType":0}
{"ID":"CardInfo","Timestamp":1700000000000,"MessageIndex":6,"LivingID":101,"PlayerLivingID":1,"Definition":"Countermark","CardStatus":0,"BBVariables":{"VariablesMap":{"CardID":"Countermark","CardType":3,"ManaCost":2}},"Location":0,"graphIds":[]}
{"ID":"StartBattleMessage","Timestamp":1700000000000,"MessageIndex":7,"HasInitialScenario":false,"StartingTurn":0}
{"ID":"CoinToss","Timestamp":1700000000000,"MessageIndex":8,"CoinTossWinnerID":1}
{"ID":"StartNextTurn","Timestamp":1700000000000,"MessageIndex":9,"PlayerLivingID":1,"CurrentTurnCount":1}
{"ID":"UpdatePlayer","Timestamp":1700000000000,"MessageIndex":10,"LivingID":1,"Mana":6,"MaxMana":6,"Health":25,"SyncIndex":1}
{"ID":"MoveCard","Timestamp":1700000000000,"MessageIndex":11,"LivingID":101,"PlayerLivingID":1,"MoveTo":1}
{"ID":"BeginMainPhase","Timestamp":1700000000000,"MessageIndex":12,"PhaseStep":1}
{"$await":"RequestPlayTrick"}
)";
  const std::string end =
      R"({"ID":"ArmOrDisarmTrick","Timestamp":1700000000000,"LivingID":101,"IsDisabled":false,"StandardMana":6,"TemporaryMana":0,"ReservedMana":2,"ReservedTricks":[101]}
{"$await":"MoveToNextState"}
{"ID":"GameOver","Timestamp":1700000000000,"MessageIndex":13,"WinnerIDs":[1],"Reason":0}
)";
  const struct {
    const char* name;
    std::string beforeAnswer;
  } cases[] = {
      {"the answer alone", ""},
      {"another move's refusal first",
       R"({"ID":"PlayCardRejected","Timestamp":1700000000000,"LivingID":102,"IsDisabled":false,"StandardMana":6,"TemporaryMana":0})"
       "\n"
       R"({"ID":"ShowAttacker","Timestamp":1700000000000,"PawnLivingID":301,"IsAttacking":false,"UpdateForOwner":true,"ForceAttackPosition":false})"
       "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Played run = Play(battle_server::Script::FromJsonLines(start + c.beforeAnswer + end), 4, {}, false);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.failure.empty()) << run.failure;
    EXPECT_THAT(run.err, HasSubstr("player: play 101 board led back to a state it was in"));
    EXPECT_THAT(run.err, HasSubstr("player: move 1: play 101 board (2 of 2 moves open in Main/local at 12 "));
    EXPECT_THAT(run.err, HasSubstr("pass (1 of 2 moves open in Main/local"));
    EXPECT_THAT(run.err, ::testing::Not(HasSubstr("player: move 3:"))) << "arm, pass";
  }
}

}  // namespace
}  // namespace Corvane
