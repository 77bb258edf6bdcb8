// Card graphs made of the described task classes: one trigger run of a
// 20-node graph on each of 500 card proxies in one frame. The graph holds
// client-evaluated conditions, client integer operations, rule tasks that
// end at once and synchronised actions with nothing to replay, so the figure
// is the catalogue's own cost per task (field reading, typed accessors,
// writes). Compare it with GraphBench's TriggerRunOn500Owners, the same
// shape made of the graph facility's plainest tasks.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "bench/GraphBenchSupport.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "platform/graph/Blackboard.h"

namespace cardtaskbench {

class BenchCardTrigger : public Corvane::CardBehaviourTree {};

// 20 nodes: a sequencer over six conditions, six integer operations, a
// binary selector whose branches are a rule list and a damage, and the
// remaining rule and synchronised tasks.
std::string TwentyNodeGraph() {
  std::string nodes = R"({"type":"Sequencer","children":[1,2,3,4,5,6,7,8,9,10,11,12,13,16,17,18,19]})";
  for (int i = 1; i <= 3; ++i)
    nodes +=
        R"(,{"type":"ConditionNode","task":{"class":"IsTargetListNotEmpty","Target":{"$var":"Targets"}}})";
  for (int i = 4; i <= 6; ++i)
    nodes += R"(,{"type":"ConditionNode","task":{"class":"IsTargetListCountGreaterThan",)"
             R"("Target":{"$var":"Targets"},"TargetCount":1}})";
  for (int i = 7; i <= 12; ++i)
    nodes += R"(,{"type":"ActionNode","task":{"class":"IntegerOperation",)"
             R"("NumberToPerformOperationOn":{"$var":"Count"},"OperationType":0,"RoundOffType":1,)"
             R"("Modifier":{"$var":"Power"},"Result":{"$var":"Count"}}})";
  nodes += R"(,{"type":"BinarySelector","task":{"class":"IsTargetListNotEmpty","Target":{"$var":"Targets"}},)"
           R"("children":[14,15]})";
  nodes +=
      R"(,{"type":"ActionNode","task":{"class":"ActionList","actions":[)"
      R"({"class":"FilterLivePawnsFromTarget","Target":{"$var":"Targets"}},)"
      R"({"class":"AddIntegerToList","TargetList":{"$var":"Targets"},"NumberOfTimes":1,"ValueToBeAdded":9}]}})";
  nodes +=
      R"(,{"type":"ActionNode","task":{"class":"DamageTarget","TaskId":"damage","Target":{"$var":"Targets"},)"
      R"("Damage":2}})";
  nodes += R"(,{"type":"ActionNode","task":{"class":"SetInteger","ValueToSet":{"$var":"Big"},"SetTo":3}})";
  nodes += R"(,{"type":"ActionNode","task":{"class":"GetTargetListCount","Target":{"$var":"Targets"},)"
           R"("TargetCount":{"$var":"Small"}}})";
  nodes += R"(,{"type":"ActionNode","task":{"class":"LogMessage","TaskId":"log","Mode":0,"Message":"m",)"
           R"("Data":{"$var":"Targets"}}})";
  nodes += R"(,{"type":"ActionNode","task":{"class":"ChangePlayerStandardMana","TaskId":"mana",)"
           R"("ManaChange":-1,"PlayerType":1}})";
  return R"({"graphId":"bench","variables":[{"name":"Power","type":"int","value":2},)"
         R"({"name":"Count","type":"int"},{"name":"Big","type":"int"},{"name":"Small","type":"int"},)"
         R"({"name":"Targets","type":"list<int>","value":[3,4]}],"nodes":[)" +
         nodes + "]}";
}

struct Board {
  std::unique_ptr<engine::Engine> engine;
  std::vector<Corvane::CardBehaviourTree*> owners;
  explicit Board(std::size_t n) {
    engine = graphbench::VirtualClockEngine();
    auto graph = graphbench::ReadBenchGraph(TwentyNodeGraph(), 20);
    for (std::size_t i = 0; i < n; ++i) {
      auto g = engine::GameObject::Create("Pawn");
      engine::Ref<Corvane::AgentProxy> proxy = g->AddComponent<Corvane::AgentProxy>();
      auto* owner = dynamic_cast<Corvane::CardBehaviourTree*>(g->AddComponent("BenchCardTrigger").get());
      owner->SetGraph(graph->Clone());
      owner->graph()->graphId = "bench-" + std::to_string(i);
      proxy->Graphs.emplace_back(owner);
      owner->Initialize();
      owners.push_back(owner);
    }
    engine->StepFrame(0.016f);
  }
};

void CatalogueTriggerRunOn500Owners(benchmark::State& state) {
  Board board(500);
  for (auto _ : state) {
    for (auto* owner : board.owners) owner->StartBehaviour();
    board.engine->StepFrame(0.016f);
  }
  platform::graph::Blackboard* bb = board.owners.front()->blackboard();
  const int32_t* count = bb ? bb->GetValue<int32_t>("Count") : nullptr;
  // Six operations add the power (2) in every run: a run that stopped early
  // would measure less than the graph.
  if (!count || *count != static_cast<int64_t>(12 * state.iterations()))
    state.SkipWithError("the graph did not run whole in every frame");
  graphbench::CountMicrosecondsPerFrame(state);
}

}  // namespace cardtaskbench

ENGINE_TYPE(cardtaskbench::BenchCardTrigger, Corvane::CardBehaviourTree);

BENCHMARK(cardtaskbench::CatalogueTriggerRunOn500Owners)->Unit(benchmark::kMicrosecond);
