// Whole scripted matches against the local battle server: the headless
// client enters the battle, plays it to the game over and must end in the
// state the script states, also when the connection is cut, frames come
// twice or out of order, or the client joins again mid-match.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/link/messages/AssignLocalPlayer.h"
#include "battle/link/messages/CoinToss.h"
#include "battle/link/messages/CreatePlayer.h"
#include "battle/link/messages/EndRejoinMessages.h"
#include "tools/battle-server/BattleServer.h"

namespace Corvane {
namespace {

using Corvane::Test::FaultsByConnection;
using Corvane::Test::ForEachSeededFaultRun;
using Corvane::Test::ScriptedMatchTest;
using Corvane::Test::SourcePath;

using battle_server::BattleServer;

// A match of the content set, or one of this folder's (a match that needs
// the client to concede is no demo of its own).
std::string MatchPath(const std::string& name) {
  return SourcePath((name == "concede.jsonl" ? "battle/link/testdata/" : "content/battles/") + name);
}

int32_t CountCalls(const ClientStateBehaviour& hub, const std::string& line) {
  const auto& calls = const_cast<ClientStateBehaviour&>(hub).Presentation().Calls();
  return static_cast<int32_t>(std::count(calls.begin(), calls.end(), line));
}

std::vector<battle_server::RecordedRequest> RequestsWithId(const BattleServer& server,
                                                           const std::string& id) {
  std::vector<battle_server::RecordedRequest> out;
  std::set<int32_t> seen;  // a request resent after a cut counts once
  for (const auto& r : server.Requests()) {
    if (r.id == id && (r.messageIndex < 0 || seen.insert(r.messageIndex).second)) out.push_back(r);
  }
  return out;
}

class BattleMatchTest : public ScriptedMatchTest {
 protected:
  void Start(const std::string& match, FaultsByConnection faults = {}) {
    ScriptedMatchTest::Start(MatchPath(match), std::move(faults));
  }
};

TEST_F(BattleMatchTest, AScriptedDuelRunsFromTheFirstFrameToTheGameOverItStates) {
  Start("duel.jsonl");
  auto client = NewClient();
  ClientStateBehaviour& hub = client->Hub();
  // Hooks run only in the main pump: what the match entry handles before the
  // coin toss never reaches them.
  std::vector<std::string> pumped;
  hub.AddMessageOverride<AssignLocalPlayer>(true, this,
                                            [&](ClientStateBehaviour&, std::shared_ptr<NetMessage>) {
                                              pumped.push_back("AssignLocalPlayer");
                                              return engine::Routine{};
                                            });
  hub.AddMessageOverride<CoinToss>(true, this, [&](ClientStateBehaviour&, std::shared_ptr<NetMessage>) {
    pumped.push_back("CoinToss");
    return engine::Routine{};
  });
  client->Enter();
  ASSERT_TRUE(client->RunToGameOver()) << "last handled " << hub.LastMessageReceived();

  EXPECT_EQ(client->Summary(), final_) << client->Summary().ToJson();
  EXPECT_EQ(pumped, std::vector<std::string>{"CoinToss"});
  EXPECT_TRUE(client->Faults().empty()) << client->Faults().front();
  EXPECT_EQ(hub.MainPhase(), SharedConstants::MainStatePhase::GameOver);

  // Each local turn ended when its timer ran out; the forecast moved to the
  // opponent's turn at once, and the server's own turn start only set the
  // count: one banner per turn.
  EXPECT_EQ(CountCalls(hub, "PassButtonOffScreen"), 2);
  EXPECT_EQ(CountCalls(hub, "Banner YourTurn"), 3);
  EXPECT_EQ(CountCalls(hub, "Banner OpponentTurn"), 2);
  EXPECT_EQ(CountCalls(hub, "Banner StartGame"), 1);
  EXPECT_EQ(CountCalls(hub, "Reaction FriendlyTurnEnd"), 2);
  EXPECT_EQ(CountCalls(hub, "Outro Won MatchId=local-match"), 1);
  EXPECT_TRUE(hub.Link().PendingIndices().empty()) << "the server's acknowledgements release every request";
  const auto passes = RequestsWithId(*server_, "MoveToNextState");
  ASSERT_EQ(passes.size(), 2u);
  for (const auto& [pass, step, turn] : {std::tuple{passes[0], 1, 1}, std::tuple{passes[1], 3, 2}}) {
    boost::json::object o = boost::json::parse(pass.text).as_object();
    EXPECT_EQ(o.at("PhaseStep").as_int64(), step) << pass.text;
    EXPECT_EQ(o.at("PlayerLivingID").as_int64(), 1) << pass.text;
    EXPECT_EQ(o.at("WhichTurn").as_int64(), turn) << pass.text;
    EXPECT_TRUE(o.at("AttackingPawns").is_array()) << "a pass from Main carries the (empty) attacker list";
  }
}

TEST_F(BattleMatchTest, AConcessionEndsTheMatchWithTheQuitRequestAndTheServersGameOver) {
  Start("concede.jsonl");
  auto client = NewClient();
  ClientStateBehaviour& hub = client->Hub();
  client->Enter();
  // The client concedes in its third turn, once the turn's timer runs.
  ASSERT_TRUE(client->RunUntil([&] { return hub.LastMessageReceived() >= 43; }));
  client->Concede();
  ASSERT_TRUE(client->RunToGameOver());

  EXPECT_EQ(client->Summary(), final_) << client->Summary().ToJson();
  EXPECT_TRUE(hub.HasConceded());
  EXPECT_FALSE(hub.Link().ShouldReconnect);
  EXPECT_EQ(RequestsWithId(*server_, "QuitMatch").size(), 1u);
  EXPECT_EQ(RequestsWithId(*server_, "MoveToNextState").size(), 1u) << "the conceded turn was not passed";
  EXPECT_EQ(CountCalls(hub, "Outro Lost MatchId=local-match"), 1);
  EXPECT_TRUE(client->Faults().empty()) << client->Faults().front();
  // A second concession once the game is over sends nothing.
  client->Concede();
  ASSERT_TRUE(client->RunUntil([&] { return client->Frames() > 0; }));
  EXPECT_EQ(RequestsWithId(*server_, "QuitMatch").size(), 1u);
}

TEST_F(BattleMatchTest, CutsDuplicatesAndReorderingEndInTheSameStateAsTheUninterruptedRun) {
  ForEachSeededFaultRun(
      {.runs = 20, .seedFactor = 7919u, .seedOffset = 17u, .lastCut = 54}, [&](FaultsByConnection faults) {
        Start("duel.jsonl", std::move(faults));
        auto client = NewClient();
        client->Enter();
        ASSERT_TRUE(client->RunToGameOver()) << "last handled " << client->Hub().LastMessageReceived();
        EXPECT_EQ(client->Summary(), final_) << client->Summary().ToJson();
        EXPECT_GE(server_->ConnectionCount(), 2) << "the cut made the client connect again";
        EXPECT_TRUE(client->Faults().empty()) << client->Faults().front();
        client.reset();
        server_.reset();
      });
}

TEST_F(BattleMatchTest, AFullRejoinMidMatchReplaysTheSnapshotAndEndsInTheSameState) {
  Start("duel.jsonl");
  {
    // The first client plays into the third turn and goes away.
    auto first = NewClient();
    first->Enter();
    ASSERT_TRUE(first->RunUntil([&] { return first->Hub().LastMessageReceived() >= 35; }));
  }
  auto client = NewClient();
  ClientStateBehaviour& hub = client->Hub();
  client->Rejoin();
  ASSERT_TRUE(client->RunToGameOver()) << "last handled " << hub.LastMessageReceived();

  EXPECT_EQ(client->Summary(), final_) << client->Summary().ToJson();
  EXPECT_TRUE(client->Faults().empty()) << client->Faults().front();
  const auto& replayed = hub.RejoinMessages();
  ASSERT_FALSE(replayed.empty());
  EXPECT_TRUE(dynamic_cast<CreatePlayer*>(replayed.front().get())) << "objects first";
  EXPECT_TRUE(dynamic_cast<EndRejoinMessages*>(replayed.back().get()));
  ASSERT_TRUE(hub.RejoinPlayerInfo());
  EXPECT_EQ(CountCalls(hub, "Reaction LocalPlayerRejoined"), 1);
  EXPECT_EQ(server_->Handshakes().back().target.empty(), false);
  EXPECT_EQ(RequestsWithId(*server_, "ReJoinGame").size(), 1u);
}

}  // namespace
}  // namespace Corvane
