// A scripted match against the local battle server in which a pawn's graph
// runs in step with the server: the graph is attached from the unbound-graph
// store, and three runs of its trigger carry the task messages and condition
// results the client replays in the server's order. The same final state
// must come out when the server cuts, duplicates and reorders frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/UnboundGraphTool.h"
#include "battle/graphs/tasks/SyncedActionTask.h"
#include "battle/graphs/tasks/SyncedConditionTask.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/state/ClientPawn.h"
#include "engine/TypeRegistration.h"
#include "platform/graph/GraphReader.h"
#include "platform/graph/TaskRegistration.h"
#include "tools/battle-server/BattleServer.h"

namespace Corvane::Test {
class SyncTestTrigger : public CardBehaviourTree {};
class MatchSyncedAction : public SyncedActionTask<ClientProxy> {};
class MatchSyncedCondition : public SyncedConditionTask<ClientProxy> {};
BOOST_DESCRIBE_STRUCT(MatchSyncedAction, (), (TaskId))
}  // namespace Corvane::Test
ENGINE_TYPE(Corvane::Test::SyncTestTrigger, Corvane::CardBehaviourTree);
GRAPH_TASK(Corvane::Test::MatchSyncedAction);
GRAPH_TASK(Corvane::Test::MatchSyncedCondition);

namespace Corvane {
namespace {

using battle_server::BattleServer;
using battle_server::BattleServerOptions;
using battle_server::FaultPlan;

// The graph the server attaches: a synchronised condition, then the
// synchronised actions "task-a" and "task-b".
constexpr const char* kSyncGraph = R"({"graphId":"asset","nodes":[
  {"type":"Sequencer","children":[1,2,3]},
  {"type":"ConditionNode","task":{"class":"MatchSyncedCondition"}},
  {"type":"ActionNode","task":{"class":"MatchSyncedAction","TaskId":"task-a"}},
  {"type":"ActionNode","task":{"class":"MatchSyncedAction","TaskId":"task-b"}}]})";

std::string ScriptPath() {
  const char* source = std::getenv("CORVANE_SOURCE_DIR");
  return std::string(source ? source : ".") + "/battle/link/testdata/graphsync.jsonl";
}

BattleSummary StatedFinal(const battle_server::Script& script) {
  for (const std::string& line : script.frames) {
    boost::json::value v = boost::json::parse(line);
    if (const auto* o = v.if_object(); o && o->contains("$final"))
      return BattleSummary::FromJson(boost::json::serialize(o->at("$final")));
  }
  throw std::runtime_error("the script states no final state");
}

class GraphSyncMatchTest : public ::testing::Test {
 protected:
  void Start(std::function<FaultPlan(int32_t)> faults = {}) {
    BattleServerOptions options;
    options.script = battle_server::Script::LoadJsonLinesFile(ScriptPath());
    options.acknowledgeFor = 1;
    options.faults = std::move(faults);
    final_ = StatedFinal(options.script);
    server_ = std::make_unique<BattleServer>(std::move(options));
  }
  // Plays the match to its game over and checks the state the script states,
  // the pawn's graph and its last run's map.
  void PlayAndCheck() {
    HeadlessBattle::Options options;
    options.url = server_->Url();
    auto client = std::make_unique<HeadlessBattle>(options);
    engine::Ref<UnboundGraphTool> store = engine::DataAsset::CreateInstance<UnboundGraphTool>();
    store->UnboundGraph().Set("SyncGraph", platform::graph::ReadGraph(kSyncGraph));
    client->Hub().SetUnboundGraphs(store);
    client->Enter();
    ASSERT_TRUE(client->RunToGameOver()) << "last handled " << client->Hub().LastMessageReceived();
    EXPECT_EQ(client->Summary(), final_) << client->Summary().ToJson();
    EXPECT_TRUE(client->Faults().empty()) << client->Faults().front();
    auto pawn = client->Hub().NetState().FindNetObject<ClientPawn>(302);
    ASSERT_TRUE(pawn && pawn->ProxyObject);
    ASSERT_EQ(pawn->ProxyObject->Graphs.size(), 1u);
    CardBehaviourTree* owner = pawn->ProxyObject->Graphs[0].get();
    EXPECT_EQ(owner->graph()->graphId, "g-302");
    EXPECT_EQ(pawn->BBVariables->GetValue<int32_t>("Runs"), 3);
    // Every filed run was consumed and the results of each run were used.
    owner->graph()->ForEachTask([](platform::graph::Task& t) {
      if (auto* a = dynamic_cast<SyncedActionTaskBase*>(&t)) {
        EXPECT_TRUE(!a->TaskMessages || a->TaskMessages->empty()) << a->TaskId;
      }
      if (auto* c = dynamic_cast<SyncedConditionResults*>(&t)) {
        EXPECT_TRUE(c->Results().empty());
      }
    });
  }

  std::unique_ptr<BattleServer> server_;
  BattleSummary final_;
};

TEST_F(GraphSyncMatchTest, TheServersTaskMessagesAreReplayedInOrderToTheStatedFinalState) {
  Start();
  PlayAndCheck();
}

TEST_F(GraphSyncMatchTest, CutsDuplicatesAndReorderingGiveTheSameFinalStateInFiftySeededRuns) {
  for (uint32_t run = 0; run < 50; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    std::mt19937 seeded(run * 104729u + 3u);
    const int32_t cutAt = std::uniform_int_distribution<int32_t>(1, 57)(seeded);
    const uint32_t seed = seeded();
    SCOPED_TRACE("cut after frame " + std::to_string(cutAt));
    Start([cutAt, seed](int32_t connection) {
      FaultPlan plan;
      plan.seed = seed + static_cast<uint32_t>(connection);
      plan.cutAfterFrames = connection == 0 ? cutAt : -1;
      plan.duplicateChance = 0.1;
      plan.reorderChance = 0.1;
      return plan;
    });
    PlayAndCheck();
    EXPECT_GE(server_->ConnectionCount(), 2) << "the cut made the client connect again";
    server_.reset();
  }
}

}  // namespace
}  // namespace Corvane
