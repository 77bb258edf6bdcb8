// A scripted match in which a pawn's graph holds a task of each task table
// (cards, pawns, players, data, filters, conditions, values, lists, zones,
// decks, game and pools): the server runs its trigger once, the client
// replays the messages of the synchronised tasks at their places, runs the
// client work of the rule tasks and ends the others at once, and the match
// reaches the state its script states.
#include <gtest/gtest.h>

#include <vector>

#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/UnboundGraphTool.h"
#include "battle/graphs/tasks/SyncedActionTask.h"
#include "battle/graphs/tasks/SyncedConditionTask.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/state/ClientPawn.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/Graph.h"
#include "platform/graph/GraphReader.h"
#include "platform/graph/Task.h"

// The script runs the graph under the test trigger SyncTestTrigger, which
// this program registers beside the graph sync match.
namespace Corvane {
namespace {

using Corvane::Test::FaultsByConnection;
using Corvane::Test::ForEachSeededFaultRun;
using Corvane::Test::ScriptedMatchTest;
using Corvane::Test::SourcePath;

// Node 1 is the condition the server answers; the synchronised actions carry
// the task ids the script's run names.
constexpr const char* kTaskGraph = R"({"graphId":"asset","nodes":[
  {"type":"Sequencer","children":[1,2,3,4,5,6,7,8,9,10,11,12,13]},
  {"type":"ConditionNode","task":{"class":"IsMyPlayersTurn"}},
  {"type":"ActionNode","task":{"class":"FilterLivePawnsFromTarget","Target":{"$var":"Targets"}}},
  {"type":"ActionNode","task":{"class":"TargetSelf","Target":{"$var":"Self"}}},
  {"type":"ActionNode","task":{"class":"IntegerOperation","NumberToPerformOperationOn":7,
    "OperationType":2,"RoundOffType":1,"Modifier":3,"Result":{"$var":"Product"}}},
  {"type":"ActionNode","task":{"class":"AddIntegerToList","TargetList":[1],"NumberOfTimes":2,
    "ValueToBeAdded":9}},
  {"type":"ActionNode","task":{"class":"ShuffleOwnersDeck"}},
  {"type":"ActionNode","task":{"class":"GetWayriderId","PlayerType":1,"WayriderId":{"$var":"Hero"}}},
  {"type":"ActionNode","task":{"class":"GetCardsFromCanonData","OutputList":{"$var":"Pool"},
    "CardsToPull":2,"ActiveRules":1,"CardTypeRule":1,"CardTypeWeights":[{"Weight":2.5}],
    "Additions":["c1"]}},
  {"type":"ActionNode","task":{"class":"DrawCardOfCardType","TaskId":"draw-typed",
    "Target":{"$var":"Drawn"},"CardsToDraw":1}},
  {"type":"ActionNode","task":{"class":"DrawCard","TaskId":"draw","Target":{"$var":"Drawn"},
    "CardsToDraw":1}},
  {"type":"ActionNode","task":{"class":"DamageTarget","TaskId":"damage","Target":{"$var":"Self"},
    "Damage":8}},
  {"type":"ActionNode","task":{"class":"ChangePlayerStandardMana","TaskId":"mana","ManaChange":-2,
    "PlayerType":1}},
  {"type":"ActionNode","task":{"class":"LogMessage","TaskId":"log","Mode":0,"Message":"done",
    "Data":[302]}}]})";

class TaskGraphMatchTest : public ScriptedMatchTest {
 protected:
  void Start(FaultsByConnection faults = {}) {
    ScriptedMatchTest::Start(SourcePath("content/battles/tasks.jsonl"), std::move(faults));
  }
  // Plays the match to its game over and checks the stated final state and
  // what the graph's tasks left behind.
  void PlayAndCheck() {
    auto client = NewClient();
    engine::Ref<UnboundGraphTool> store = engine::DataAsset::CreateInstance<UnboundGraphTool>();
    store->UnboundGraph().Set("TaskGraph", platform::graph::ReadGraph(kTaskGraph));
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
    // The client work of the rule tasks: the owner as target, the product.
    platform::graph::Blackboard* bb = owner->blackboard();
    ASSERT_TRUE(bb);
    auto* self = bb->GetValue<platform::graph::ListRef<int32_t>>("Self");
    ASSERT_TRUE(self && *self);
    EXPECT_EQ(**self, std::vector<int32_t>{302});
    auto* product = bb->GetValue<int32_t>("Product");
    ASSERT_TRUE(product);
    EXPECT_EQ(*product, 21);
    // Every task ran to success and every filed message was replayed.
    int tasks = 0;
    owner->graph()->ForEachTask([&](platform::graph::Task& t) {
      SCOPED_TRACE(t.className());
      ++tasks;
      if (auto* a = dynamic_cast<SyncedActionTaskBase*>(&t)) {
        EXPECT_TRUE(!a->TaskMessages || a->TaskMessages->empty()) << a->TaskId;
      }
      if (auto* c = dynamic_cast<SyncedConditionResults*>(&t)) {
        EXPECT_TRUE(c->Results().empty());
      }
    });
    EXPECT_EQ(tasks, 13);
  }
};

TEST_F(TaskGraphMatchTest, AGraphOfEveryTaskTableRunsInStepWithTheServerToTheStatedFinalState) {
  Start();
  PlayAndCheck();
}

TEST_F(TaskGraphMatchTest, CutsDuplicatesAndReorderingGiveTheSameFinalStateInTwentySeededRuns) {
  ForEachSeededFaultRun({.runs = 20, .seedFactor = 7919u, .seedOffset = 11u, .lastCut = 55},
                        [&](FaultsByConnection faults) {
                          Start(std::move(faults));
                          PlayAndCheck();
                          EXPECT_GE(server_->ConnectionCount(), 2) << "the cut made the client connect again";
                          server_.reset();
                        });
}

}  // namespace
}  // namespace Corvane
