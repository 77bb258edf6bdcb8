// Behaviour graphs and variable maps as a battle uses them:
// - one trigger run of a 20-node graph on each of 500 owners in one frame,
//   beside the same frame with the owners idle;
// - reading 10,000 variable maps from their wire form, beside a plain DOM
//   parse of the same texts.
// Compare each pair of figures.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "battle/protocol/BBVariables.h"
#include "bench/GraphBenchSupport.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/GraphOwner.h"
#include "platform/graph/GraphReader.h"
#include "platform/graph/TaskRegistration.h"
#include "platform/json/Json.h"

namespace graphbench {

// Adds Amount to Target within the call that starts it and ends at once with success, so it never
// holds a run over to a later frame. Amount stays 1 where the graph text leaves it out.
class BenchAdd : public platform::graph::ActionTask {
 public:
  platform::graph::BBParameter<int32_t> Target;
  platform::graph::BBParameter<int32_t> Amount{1};

 protected:
  void OnExecute() override {
    Target.SetValue(Target.value() + Amount.value());
    EndAction(true);
  }
};
// The graph text sets these members by name, so a renamed field has to change here and in
// TwentyNodeGraph alike.
BOOST_DESCRIBE_STRUCT(BenchAdd, (), (Target, Amount))

class BenchAbove : public platform::graph::ConditionTask {
 public:
  platform::graph::BBParameter<int32_t> Value;
  // A plain number, not a variable binding; the comparison is strict, so a value equal to Limit
  // fails.
  int32_t Limit = 0;

 protected:
  bool OnCheck() override { return Value.value() > Limit; }
};
BOOST_DESCRIBE_STRUCT(BenchAbove, (), (Value, Limit))

class BenchTrigger : public platform::graph::GraphOwner {};

// 20 nodes: a sequencer over conditions, actions, a binary selector with two
// branches and an action list.
std::string TwentyNodeGraph() {
  // Children are given by position in the nodes array, so the order of the appends below matters:
  // 0 is this sequencer, 1 to 8 the conditions, 9 to 16 the actions, 17 the selector, 18 and 19
  // its branches.
  std::string nodes = R"({"type":"Sequencer","children":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17]})";
  // Nothing in the graph writes Power, so 2 > 0 holds in each of these and the sequence gets past
  // them to the actions.
  for (int i = 1; i <= 8; ++i)
    nodes += R"(,{"type":"ConditionNode","task":{"class":"BenchAbove","Value":{"$var":"Power"},"Limit":0}})";
  // Eight additions of Power = 2 raise Count by 16 a run, which puts it above the selector's limit
  // of 5.
  for (int i = 9; i <= 16; ++i)
    nodes += R"(,{"type":"ActionNode","task":{"class":"BenchAdd","Target":{"$var":"Count"},"Amount":{"$var":"Power"}}})";
  nodes += R"(,{"type":"BinarySelector","task":{"class":"BenchAbove","Value":{"$var":"Count"},"Limit":5},"children":[18,19]})";
  // Neither entry gives an Amount, so each adds the default 1 to Big.
  nodes += R"(,{"type":"ActionNode","task":{"class":"ActionList","actions":[{"class":"BenchAdd","Target":{"$var":"Big"}},{"class":"BenchAdd","Target":{"$var":"Big"}}]}})";
  nodes += R"(,{"type":"ActionNode","task":{"class":"BenchAdd","Target":{"$var":"Small"}}})";
  return R"({"graphId":"bench","trigger":"BenchTrigger","variables":[{"name":"Power","type":"int","value":2},
    {"name":"Count","type":"int"},{"name":"Big","type":"int"},{"name":"Small","type":"int"}],"nodes":[)" +
         nodes + "]}";
}

// Holds the owners as raw pointers beside the engine they were created under, so they are for use
// only while the Board lives.
struct Board {
  std::unique_ptr<engine::Engine> engine;
  std::vector<platform::graph::GraphOwner*> owners;
  explicit Board(std::size_t n) {
    // The engine has to exist before the first GameObject is created below.
    engine = graphbench::VirtualClockEngine();
    auto graph = graphbench::ReadBenchGraph(TwentyNodeGraph(), 20);
    for (std::size_t i = 0; i < n; ++i) {
      auto g = engine::GameObject::Create("Owner");
      // The component type comes from the graph's trigger name, which must be registered as a kind
      // of GraphOwner for the cast to give a usable pointer.
      auto* owner = dynamic_cast<platform::graph::GraphOwner*>(g->AddComponent(graph->trigger).get());
      owner->InstantiateGraph(*graph, "bench-" + std::to_string(i));
      owner->Initialize();
      owners.push_back(owner);
    }
    // One frame is stepped here so that the owners' first-frame work stays out of the timed loops.
    engine->StepFrame(0.016f);
  }
};


void IdleFrameOf500Owners(benchmark::State& state) {
  Board board(500);
  for (auto _ : state) board.engine->StepFrame(0.016f);
  graphbench::CountMicrosecondsPerFrame(state);
}

// The timed part holds both the 500 starts and the frame after them; less the idle figure, it
// gives the cost of the runs.
void TriggerRunOn500Owners(benchmark::State& state) {
  Board board(500);
  for (auto _ : state) {
    for (auto* owner : board.owners) owner->StartBehaviour();
    board.engine->StepFrame(0.016f);
  }
  // Looked at once after timing, and on the first owner only: Count rises above 0 only if the add
  // actions ran.
  if (*board.owners.front()->blackboard()->GetValue<int32_t>("Count") <= 0) state.SkipWithError("the graph did not run");
  graphbench::CountMicrosecondsPerFrame(state);
}

// Texts differ only in the index, which goes into ID, Power, the first Target and SerialNo: 42
// gives "card-42", 42, [42,7,9] and 42. KeyDescription names the map's 13 keys in alphabetical
// order, so a key added to the map belongs there too.
std::vector<std::string> MapTexts(std::size_t n) {
  std::vector<std::string> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string id = std::to_string(i);
    out.push_back(R"({"VariablesMap":{"ID":"card-)" + id + R"(","CardType":0,"ManaCost":3,"Power":)" + id +
                  R"(,"Health":4,"CanonHealth":4,"Target":[)" + id + R"(,7,9],"DynamicParameters":["2","fire"],)" +
                  R"("KeyWords":[{"Keyword":5,"Magnitude":0,"IsInfinite":false,"IsConsumed":false,"WasAdded":true,)" +
                  R"("Timer":-1,"TimerTickType":3,"TimerTickTiming":0,"IsPermanent":false,"IsUnique":false,"Source":-1,)" +
                  R"("RemoveWithSourceDeath":false}],"StatBuffs":[{"Power":1,"Health":1,"Timer":2,"TimerTickType":1,)" +
                  R"("TimerTickTiming":0,"IsPermanent":false,"IsUnique":false,"Source":12,"RemoveWithSourceDeath":true}],)" +
                  R"("Ratio":0.5,"IsToken":false,"Zone":"Hand"},"SerialNo":)" + id +
                  R"(,"KeyDescription":"CanonHealth, CardType, DynamicParameters, Health, ID, IsToken, KeyWords, ManaCost, Power, Ratio, StatBuffs, Target, Zone"})");
  }
  return out;
}

// The texts are built before the loop, so only reading is timed, along with freeing each result at
// the end of its statement.
void ReadVariableMaps(benchmark::State& state) {
  const auto texts = MapTexts(10000);
  for (auto _ : state)
    for (const auto& t : texts) benchmark::DoNotOptimize(platform::json::Read<std::shared_ptr<Corvane::BBVariables>>(t));
  // Counts single maps, 10,000 an iteration, so the rate reads as maps per second.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

// Takes the same texts as ReadVariableMaps, so the gap between the two is what building the typed
// map costs over a bare parse.
void ParseSameTexts(benchmark::State& state) {
  const auto texts = MapTexts(10000);
  for (auto _ : state)
    for (const auto& t : texts) benchmark::DoNotOptimize(platform::json::Parse(t));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}

}  // namespace graphbench

// The graph text refers to these classes by name, so each one it uses needs its registration here.
GRAPH_TASK(graphbench::BenchAdd);
GRAPH_TASK(graphbench::BenchAbove);
ENGINE_TYPE(graphbench::BenchTrigger, platform::graph::GraphOwner);

BENCHMARK(graphbench::IdleFrameOf500Owners)->Unit(benchmark::kMicrosecond);
BENCHMARK(graphbench::TriggerRunOn500Owners)->Unit(benchmark::kMicrosecond);
BENCHMARK(graphbench::ReadVariableMaps)->Unit(benchmark::kMillisecond);
BENCHMARK(graphbench::ParseSameTexts)->Unit(benchmark::kMillisecond);
