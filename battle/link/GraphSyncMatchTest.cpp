// A scripted match against the local battle server in which a pawn's graph
// runs in step with the server: the graph is attached from the unbound-graph
// store and copied to another pawn under an id of its own, and the runs of
// its trigger carry the task messages and condition results the client
// replays in the server's order. The same final state
// must come out when the server cuts, duplicates and reorders frames.
#include <gtest/gtest.h>

#include <tuple>

#include <boost/describe/class.hpp>

#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/UnboundGraphTool.h"
#include "battle/graphs/tasks/SyncedActionTask.h"
#include "battle/graphs/tasks/SyncedConditionTask.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/state/ClientPawn.h"
#include "engine/TypeRegistration.h"
#include "platform/graph/GraphReader.h"
#include "platform/graph/TaskRegistration.h"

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

using Corvane::Test::FaultsByConnection;
using Corvane::Test::ForEachSeededFaultRun;
using Corvane::Test::ScriptedMatchTest;
using Corvane::Test::SourcePath;

// The graph the server attaches: a synchronised condition, then the
// synchronised actions "task-a" and "task-b".
constexpr const char* kSyncGraph = R"({"graphId":"asset","nodes":[
  {"type":"Sequencer","children":[1,2,3]},
  {"type":"ConditionNode","task":{"class":"MatchSyncedCondition"}},
  {"type":"ActionNode","task":{"class":"MatchSyncedAction","TaskId":"task-a"}},
  {"type":"ActionNode","task":{"class":"MatchSyncedAction","TaskId":"task-b"}}]})";

class GraphSyncMatchTest : public ScriptedMatchTest {
 protected:
  void Start(FaultsByConnection faults = {}) {
    ScriptedMatchTest::Start(SourcePath("battle/link/testdata/graphsync.jsonl"), std::move(faults));
  }
  // Plays the match to its game over and checks the state the script states,
  // the pawn's graph and its last run's map.
  void PlayAndCheck() {
    auto client = NewClient();
    engine::Ref<UnboundGraphTool> store = engine::DataAsset::CreateInstance<UnboundGraphTool>();
    store->UnboundGraph().Set("SyncGraph", platform::graph::ReadGraph(kSyncGraph));
    client->Hub().SetUnboundGraphs(store);
    client->Enter();
    ASSERT_TRUE(client->RunToGameOver()) << "last handled " << client->Hub().LastMessageReceived();
    EXPECT_EQ(client->Summary(), final_) << client->Summary().ToJson();
    EXPECT_TRUE(client->Faults().empty()) << client->Faults().front();
    // The pawn that got the graph from the store, and the one it was copied
    // to under an id of its own.
    for (auto [id, graphId, runs] : {std::tuple{302, "g-302", 3}, {301, "g-301", 1}}) {
      SCOPED_TRACE(graphId);
      auto pawn = client->Hub().NetState().FindNetObject<ClientPawn>(id);
      ASSERT_TRUE(pawn && pawn->ProxyObject);
      ASSERT_EQ(pawn->ProxyObject->Graphs.size(), 1u);
      CardBehaviourTree* owner = pawn->ProxyObject->Graphs[0].get();
      EXPECT_EQ(owner->graph()->graphId, graphId);
      EXPECT_EQ(pawn->BBVariables->GetValue<int32_t>("Runs"), runs);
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
  }
};

TEST_F(GraphSyncMatchTest, TheServersTaskMessagesAreReplayedInOrderToTheStatedFinalState) {
  Start();
  PlayAndCheck();
}

TEST_F(GraphSyncMatchTest, CutsDuplicatesAndReorderingGiveTheSameFinalStateInFiftySeededRuns) {
  ForEachSeededFaultRun({.runs = 50, .seedFactor = 104729u, .seedOffset = 3u, .lastCut = 59},
                        [&](FaultsByConnection faults) {
                          Start(std::move(faults));
                          PlayAndCheck();
                          EXPECT_GE(server_->ConnectionCount(), 2) << "the cut made the client connect again";
                          server_.reset();
                        });
}

}  // namespace
}  // namespace Corvane
