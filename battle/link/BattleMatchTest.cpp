// Whole scripted matches against the local battle server: the headless
// client enters the battle, plays it to the game over and must end in the
// state the script states, also when the connection is cut, frames come
// twice or out of order, or the client joins again mid-match.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "common/Log.h"

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/protocol/NetMessage.h"
#include "battle/protocol/messages/AssignLocalPlayer.h"
#include "battle/protocol/messages/CoinToss.h"
#include "battle/protocol/messages/CreatePlayer.h"
#include "battle/protocol/messages/EndRejoinMessages.h"
#include "tools/battle-server/BattleServer.h"

namespace Corvane {
namespace {

using Corvane::Test::CountCalls;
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
  using ScriptedMatchTest::Start;
};

// The duel's script with each line passed through `edit` (frames and
// directives alike, as JSON objects).
battle_server::Script EditedDuel(const std::function<void(boost::json::object& line)>& edit) {
  battle_server::Script script = battle_server::Script::LoadJsonLinesFile(MatchPath("duel.jsonl"));
  for (std::string& line : script.frames) {
    boost::json::object o = boost::json::parse(line).as_object();
    edit(o);
    line = boost::json::serialize(o);
  }
  return script;
}

// The duel's script with its frame of stream index `index` sent as `text`.
battle_server::Script DuelWithFrame(int32_t index, const std::string& text) {
  std::optional<std::size_t> at;
  battle_server::Script script = EditedDuel([&, line = std::size_t{0}](boost::json::object& o) mutable {
    if (const auto* i = o.if_contains("MessageIndex"); i && i->is_int64() && i->get_int64() == index)
      at = line;
    ++line;
  });
  if (at) script.frames[*at] = text;
  return script;
}

// The fault lines under one tag, without the tag.
std::vector<std::string> FaultsTagged(const HeadlessBattle& client, const std::string& tag) {
  std::vector<std::string> out;
  for (const std::string& line : client.Faults()) {
    if (line.starts_with(tag + ": ")) out.push_back(line.substr(tag.size() + 2));
  }
  return out;
}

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
  EXPECT_EQ(CountCalls(*client, "PassButtonOffScreen"), 2);
  EXPECT_EQ(CountCalls(*client, "Banner YourTurn"), 3);
  EXPECT_EQ(CountCalls(*client, "Banner OpponentTurn"), 2);
  EXPECT_EQ(CountCalls(*client, "Banner StartGame"), 1);
  EXPECT_EQ(CountCalls(*client, "Reaction FriendlyTurnEnd"), 2);
  EXPECT_EQ(CountCalls(*client, "Outro Won MatchId=local-match"), 1);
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

// A game service learns the end from the server once, with its winners,
// also when the connection was cut and the game over is sent twice.
TEST_F(BattleMatchTest, TheServerReportsTheGameOverOnceWithItsWinners) {
  Start("duel.jsonl");  // the development build and the stated final state
  std::mutex lock;
  std::vector<std::vector<int32_t>> reports;
  battle_server::BattleServerOptions options;
  options.script = battle_server::Script::LoadJsonLinesFile(MatchPath("duel.jsonl"));
  options.acknowledgeFor = 1;
  options.faults = [](int32_t connection) {
    battle_server::FaultPlan plan;
    plan.cutAfterFrames = connection == 0 ? 20 : -1;
    plan.duplicateChance = 1.0;
    return plan;
  };
  options.onGameOver = [&](const battle_server::MatchEnd& end) {
    std::lock_guard guard(lock);
    reports.push_back(end.winnerIds);
  };
  server_ = std::make_unique<BattleServer>(std::move(options));
  auto client = NewClient();
  client->Enter();
  ASSERT_TRUE(client->RunToGameOver());
  EXPECT_GE(server_->ConnectionCount(), 2) << "the client joined again after the cut";
  client.reset();
  server_->Stop();
  std::lock_guard guard(lock);
  EXPECT_EQ(reports, (std::vector<std::vector<int32_t>>{{1}}));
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
  EXPECT_EQ(CountCalls(*client, "Outro Lost MatchId=local-match"), 1);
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
  EXPECT_EQ(CountCalls(*client, "Reaction LocalPlayerRejoined"), 1);
  EXPECT_EQ(server_->Handshakes().back().target.empty(), false);
  EXPECT_EQ(RequestsWithId(*server_, "ReJoinGame").size(), 1u);
}

// A snapshot frame whose handler fails is logged and the replay goes on:
// the process once died in the scheduler here, because the first client's
// log receiver outlived it and the failure lines were written into it.
TEST_F(BattleMatchTest, SnapshotFramesWhoseHandlersFailAreLoggedAndTheReplayGoesOn) {
  Start(EditedDuel([](boost::json::object& line) {
    if (auto* snapshot = line.if_contains("$snapshot")) {
      // Objects the match never had, each in a class of its own priority.
      boost::json::array& frames = snapshot->as_object().at("frames").as_array();
      frames.insert(frames.begin(), boost::json::parse(R"({"ID":"SpawnPawn","Timestamp":1700000000000,
          "LivingID":399,"PlayerLivingID":9,"FieldIndex":3,"Definition":"StoneWarden","CardLivingID":299})"));
      frames.insert(frames.begin(), boost::json::parse(R"({"ID":"MoveCard","Timestamp":1700000000000,
          "LivingID":777,"MoveTo":1})"));
      frames.insert(frames.begin(), boost::json::parse(R"({"ID":"UpdatePlayer","Timestamp":1700000000000,
          "LivingID":8,"Health":25})"));
    }
  }));
  {
    auto first = NewClient();
    first->Enter();
    ASSERT_TRUE(first->RunUntil([&] { return first->Hub().LastMessageReceived() >= 35; }));
  }
  auto client = NewClient();
  client->Rejoin();
  ASSERT_TRUE(client->RunToGameOver()) << "last handled " << client->Hub().LastMessageReceived();

  EXPECT_EQ(client->Summary(), final_) << client->Summary().ToJson();
  const std::string prefix = "Corvane::MissingBattleObjectError: ";
  EXPECT_EQ(FaultsTagged(*client, "MessageStartEnd"),
            (std::vector<std::string>{
                prefix + "UpdatePlayer: no ClientPlayer with living id 8",
                "Corvane::HandlerRefusal: MoveCard refused: object 777: no object has this id",
                "Corvane::HandlerRefusal: SpawnPawn refused: object 9: owner: no object has this id"}));
}

// Board objects the snapshot names but the match never had, or names twice,
// are refused one by one and the rejoin still ends in the stated state.
TEST_F(BattleMatchTest, SnapshotFramesNamingMissingOrRepeatedBoardObjectsAreRefusedAndTheRejoinEndsTheSame) {
  Start(EditedDuel([](boost::json::object& line) {
    if (auto* snapshot = line.if_contains("$snapshot")) {
      boost::json::array& frames = snapshot->as_object().at("frames").as_array();
      for (const char* frame :
           {R"({"ID":"UpdatePawn","Timestamp":1700000000000,"LivingID":999,"Health":4})",
            R"({"ID":"RemovePawn","Timestamp":1700000000000,"PawnLivingID":998})",
            R"({"ID":"DestroyEnchantment","Timestamp":1700000000000,"LivingID":997})",
            R"({"ID":"SpawnArtifact","Timestamp":1700000000000,"LivingID":996,"PlayerLivingID":9})",
            R"({"ID":"CreateEnchantment","Timestamp":1700000000000,"LivingID":995,"PlayerLivingID":9})",
            R"({"ID":"SpawnPawn","Timestamp":1700000000000,"LivingID":301,"PlayerLivingID":2,
                   "Definition":"StoneWarden","BBVariables":{"VariablesMap":{"CardID":"StoneWarden"}}})"})
        frames.insert(frames.begin(), boost::json::parse(frame));
    }
  }));
  {
    auto first = NewClient();
    first->Enter();
    ASSERT_TRUE(first->RunUntil([&] { return first->Hub().LastMessageReceived() >= 35; }));
  }
  auto client = NewClient();
  client->Rejoin();
  ASSERT_TRUE(client->RunToGameOver()) << "last handled " << client->Hub().LastMessageReceived();
  EXPECT_EQ(client->Summary(), final_) << client->Summary().ToJson();
  std::vector<std::string> faults = FaultsTagged(*client, "MessageStartEnd");
  std::sort(faults.begin(), faults.end());
  const std::string refused = "Corvane::HandlerRefusal: ";
  EXPECT_EQ(faults, (std::vector<std::string>{
                        refused + "CreateEnchantment refused: object 9: owner: no object has this id",
                        refused + "DestroyEnchantment refused: object 997: no object has this id",
                        refused + "RemovePawn refused: object 998: no object has this id",
                        refused + "SpawnArtifact refused: object 9: owner: no object has this id",
                        refused + "SpawnPawn refused: object 301: the id is taken by a ClientPawn",
                        refused + "UpdatePawn refused: object 999: no object has this id"}));
}

// A frame the client refuses leaves a gap that no resend closes: once it has
// outlasted its resend the client joins again, the server's snapshot (taken
// after the refused frame) rebuilds the state, and the match ends as stated.
// Each refusal is an exception line under "NetMessageIn", written from the
// receive thread through the log's queue.
TEST_F(BattleMatchTest, AFrameTheClientRefusesEndsInARejoinAndTheMatchGoesOn) {
  // Index 31 is the opponent's turn timer, between the first pass and the
  // snapshot's point (35).
  const std::string padding(NetMessage::Limits().maxFrameBytes, 'x');
  struct Case {
    std::string name;
    std::string frame;
    std::string refusal;
  };
  const std::vector<Case> cases{
      {"an unknown id", R"({"ID":"NoSuchMessage","Timestamp":1700000000000,"MessageIndex":31})",
       "names no battle message"},
      {"unreadable", R"({"ID":"UpdateTurnTimer","Timestamp":1700000000000,"MessageIndex":31,)",
       "not a readable JSON frame"},
      {"a value of the wrong kind",
       R"({"ID":"MoveCard","Timestamp":1700000000000,"MessageIndex":31,"LivingID":"201","MoveTo":1})",
       "LivingID"},
      {"past the size limit",
       R"({"ID":"UpdateTurnTimer","Timestamp":1700000000000,"MessageIndex":31,"Pad":")" + padding + R"("})",
       "frame longer than the limit of " + std::to_string(NetMessage::Limits().maxFrameBytes) + " bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(DuelWithFrame(31, c.frame));
    HeadlessBattle::Options options;
    options.gapRejoinSeconds = 1.0;  // real time; the resend comes within milliseconds
    auto client = NewClient(options);
    client->Enter();
    ASSERT_TRUE(client->RunToGameOver()) << "last handled " << client->Hub().LastMessageReceived();

    EXPECT_EQ(client->Summary(), final_) << client->Summary().ToJson();
    // One, unless a slow run lets another resend outlast the bound too.
    EXPECT_GE(RequestsWithId(*server_, "ReJoinGame").size(), 1u);
    const std::vector<std::string> refused =
        FaultsTagged(*client, std::string(NetMessage::NetMessageIncoming));
    EXPECT_FALSE(refused.empty());
    for (const std::string& line : refused) EXPECT_NE(line.find(c.refusal), std::string::npos) << line;
    EXPECT_EQ(refused.size(), client->Faults().size()) << client->Faults().front();
    client.reset();
    server_.reset();
  }
}

// A frame the client refuses that the server sends again after the rejoin
// (its snapshot holds nothing and the whole match is streamed again): the
// rejoin cannot close the gap, so once it has outlasted its resend a second
// time the frame is passed over with one error line, within two gap bounds
// and the rejoin between them, and the match ends as stated (the frame at 31
// is the opponent's turn timer).
TEST_F(BattleMatchTest, AFrameRefusedAgainAfterTheRejoinIsPassedOverWithinItsBound) {
  const std::string padding(NetMessage::Limits().maxFrameBytes, 'x');
  const std::string head = R"({"Timestamp":1700000000000,"MessageIndex":31,)";
  struct Case {
    std::string name;
    std::string frame;
  };
  const std::vector<Case> cases{
      {"an unknown id", R"({"ID":"NoSuchMessage",)" + head.substr(1) + R"("GlobalTurn":2})"},
      {"unreadable", R"({"ID":"UpdateTurnTimer",)" + head.substr(1)},
      {"a value of the wrong kind",
       R"({"ID":"MoveCard",)" + head.substr(1) + R"("LivingID":"201","MoveTo":1})"},
      {"a zone that does not exist",
       R"({"ID":"MoveCard",)" + head.substr(1) + R"("LivingID":201,"PlayerLivingID":2,"MoveTo":"Nowhere"})"},
      {"a time past the float range", R"({"ID":"UpdateTurnTimer",)" + head.substr(1) +
                                          R"("TurnTimerLength":1e308,"UrgentTime":5.0,"GlobalTurn":2})"},
      {"past the size limit",
       R"({"ID":"UpdateTurnTimer",)" + head.substr(1) + R"("Pad":")" + padding + R"("})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The duel, its snapshot empty and its frame 31 as the case sends it.
    battle_server::Script script = EditedDuel([](boost::json::object& line) {
      if (line.contains("$snapshot")) {
        line["$snapshot"] = boost::json::parse(
            R"({"resumeAfter":-1,"frames":[{"ID":"EndRejoinMessages","Timestamp":1700000000000}]})");
      }
    });
    for (std::string& line : script.frames)
      if (line.find(R"("MessageIndex":31,)") != std::string::npos) line = c.frame;
    Start(script);
    std::vector<std::string> errors;
    Tolvar::Log::RegisterCallback(Tolvar::Log::LogCallback(
        this, [&errors](Tolvar::Log::Level level, const std::string&, const std::string& message) {
          if (level == Tolvar::Log::Level::Error) errors.push_back(message);
        }));
    HeadlessBattle::Options options;
    options.gapRejoinSeconds = 0.5;  // real time; a resend comes within milliseconds
    options.deadline = std::chrono::milliseconds(20000);
    auto client = NewClient(options);
    const auto started = std::chrono::steady_clock::now();
    client->Enter();
    const bool ended = client->RunToGameOver();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Tolvar::Log::DeRegisterCallback(Tolvar::Log::LogCallback(this, {}));
    ASSERT_TRUE(ended) << "last handled " << client->Hub().LastMessageReceived();

    EXPECT_EQ(client->Summary(), final_) << client->Summary().ToJson();
    EXPECT_EQ(RequestsWithId(*server_, "ReJoinGame").size(), 1u)
        << "one rejoin, then the frame is passed over";
    EXPECT_EQ(errors, std::vector<std::string>{"Messages 31 to 31 could not be read, also after joining the "
                                               "match again; passed over: the battle goes on from the "
                                               "server's snapshot"});
    EXPECT_GE(FaultsTagged(*client, std::string(NetMessage::NetMessageIncoming)).size(), 2u)
        << "refused when it came and again after the rejoin";
    EXPECT_LT(seconds, 10.0) << "two gap bounds of 0.5 s and a rejoin";
    client.reset();
    server_.reset();
  }
}

// Frames lost on every pass (also on a resend), at fixed seeds: each gap is
// closed by its resend or, when the resend loses the frame again, by a
// rejoin. The server's snapshot here holds nothing and the whole match is
// streamed again after it, so the state after a rejoin is the client's own:
// what it handled before is never handled twice.
TEST_F(BattleMatchTest, FifteenPercentOfFramesLostEndInTheStatedStateWithoutStalling) {
  int32_t rejoins = 0;
  for (const uint32_t seed : {1u, 4u, 12u, 15u, 17u, 19u, 20u, 29u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Start(EditedDuel([](boost::json::object& line) {
            if (line.contains("$snapshot")) {
              line["$snapshot"] = boost::json::parse(
                  R"({"resumeAfter":-1,"frames":[{"ID":"EndRejoinMessages","Timestamp":1700000000000}]})");
            }
          }),
          [seed](int32_t connection) {
            battle_server::FaultPlan plan;
            plan.dropChance = 0.15;
            plan.seed = seed + static_cast<uint32_t>(connection);
            return plan;
          });
    HeadlessBattle::Options options;
    options.gapRejoinSeconds = 0.5;
    options.deadline = std::chrono::milliseconds(20000);
    auto client = NewClient(options);
    client->Enter();
    ASSERT_TRUE(client->RunToGameOver()) << "last handled " << client->Hub().LastMessageReceived();

    EXPECT_EQ(client->Summary(), final_) << client->Summary().ToJson();
    EXPECT_TRUE(client->Faults().empty()) << client->Faults().front();
    rejoins += static_cast<int32_t>(RequestsWithId(*server_, "ReJoinGame").size());
    client.reset();
    server_.reset();
  }
  EXPECT_GT(rejoins, 0) << "no resend lost its frame again: the seeds no longer reach the rejoin";
}

}  // namespace
}  // namespace Corvane
