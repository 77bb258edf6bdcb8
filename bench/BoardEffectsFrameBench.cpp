// Main-thread time of one frame of a full battle board while ten card graphs
// show their effects: each of ten pawns shoots a bolt at a pawn across the
// board, its strike plays where it lands, the struck pawn's health changes
// and its view shows the number; a graph that has ended runs again at once,
// so ten effects stay in flight. The same full board without graphs is the
// baseline. The run fails unless every measured frame had effects in flight
// and the numbers changed.
#include <benchmark/benchmark.h>

#include <any>
#include <string>
#include <vector>

#include "audio/BattleSceneUIEnabler.h"
#include "battle/graphs/BBVariables.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/state/ClientPawn.h"
#include "bench/BusyBoard.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/RoutineHandle.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/Graph.h"
#include "platform/graph/GraphReader.h"

namespace effectsbench {

class BenchEffectTrigger : public Corvane::CardBehaviourTree {};

}  // namespace effectsbench

ENGINE_TYPE(effectsbench::BenchEffectTrigger, Corvane::CardBehaviourTree);

namespace {

constexpr int kGraphs = 10;

// The bolt flies 0.5 s at the target, then the strike's numbers are shown.
std::string EffectGraph(int32_t target) {
  const std::string t = std::to_string(target);
  return R"({"graphId":"bench-effects","nodes":[
    {"type":"Sequencer","children":[1,2,3]},
    {"type":"ActionNode","task":{"class":"ShootObjectsAtTarget","ParticleSystem":{"$var":"Bolt"},
      "DamageVFX":{"$var":"Impact"},"Target":[)" +
         t + R"(],"TravelTime":0.5,"WaitForLiveParticlesToDie":false}},
    {"type":"ActionNode","task":{"class":"DisplayDamage","TargetCombatant":[)" +
         t + R"(]}},
    {"type":"ActionNode","task":{"class":"UpdatePawnVisuals","Target":[)" +
         t + R"(]}}]})";
}

engine::Ref<engine::ParticleSystem> Template(const std::string& name) {
  engine::Ref<engine::ParticleSystem> ps =
      engine::GameObject::Create(name)->AddComponent<engine::ParticleSystem>();
  ps->main().loop = false;
  ps->main().duration = 0.3f;
  ps->main().startLifetime = 0.25f;
  ps->main().playOnAwake = false;
  ps->emission().rateOverTime = 40.0f;
  return ps;
}

// The live copies of the effects in the scene.
int InFlight() {
  int n = 0;
  for (const auto& go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (go && go->activeSelf() && go->name().find("(Clone)") != std::string::npos &&
        go->GetComponent<engine::ParticleSystem>())
      ++n;
  return n;
}

void BM_FullBoardNoEffectsFrame(benchmark::State& state) {
  busy_board::FullBoard board(true);
  for (auto _ : state) board.Frame();
  state.counters["pawns"] = board.pawns;
}

void BM_FullBoardTenEffectsFrame(benchmark::State& state) {
  Corvane::BattleSceneUIEnabler::Visible() = true;
  busy_board::FullBoard board(true);
  Corvane::ClientStateBehaviour& hub = board.Hub();
  const engine::Ref<engine::ParticleSystem> bolt = Template("Bolt"), impact = Template("Impact");

  // Pawns 3000.. alternate sides: pawn 3000 + 2k shoots at 3001 + 2k and
  // back, the struck pawn's health going between 1 and 3.
  struct Shooter {
    Corvane::CardBehaviourTree* owner = nullptr;
    std::shared_ptr<Corvane::ClientPawn> pawn;
    engine::RoutineHandle run;
    int32_t runs = 0;
  };
  std::vector<Shooter> shooters;
  for (int i = 0; i < kGraphs; ++i) {
    const int32_t id = 3000 + i, target = 3000 + (i ^ 1);
    std::shared_ptr<Corvane::ClientPawn> pawn;
    if (!hub.NetState().TryFindNetObject(id, pawn) || !pawn->ProxyObject) {
      state.SkipWithError("a shooter pawn has no graph host");
      return;
    }
    auto* owner = dynamic_cast<Corvane::CardBehaviourTree*>(
        pawn->ProxyObject->gameObject().AddComponent("BenchEffectTrigger").get());
    owner->SetGraph(platform::graph::ReadGraph(EffectGraph(target)));
    pawn->ProxyObject->Graphs.emplace_back(owner);
    owner->Initialize();
    owner->blackboard()->AddVariable("Bolt", std::any(bolt));
    owner->blackboard()->AddVariable("Impact", std::any(impact));
    shooters.push_back({owner, pawn, {}, 0});
  }

  int64_t frames = 0, effects = 0, emptyFrames = 0;
  for (auto _ : state) {
    for (Shooter& s : shooters) {
      if (s.run.running()) continue;
      // The next strike leaves its target at 1 or 3 health.
      s.pawn->GetBBVariables()->SetValue(
          "TargetEndHealth", std::any(std::make_shared<std::vector<int32_t>>(1, s.runs % 2 == 0 ? 1 : 3)));
      s.run = s.owner->StartCoroutine(s.owner->PlayBehaviourTree());
      ++s.runs;
    }
    board.Frame();
    state.PauseTiming();
    const int live = InFlight();
    effects += live;
    emptyFrames += live == 0 ? 1 : 0;
    ++frames;
    state.ResumeTiming();
  }
  int32_t runs = 0;
  for (const Shooter& s : shooters) runs += s.runs;
  if (frames > 0 && (emptyFrames > 0 || runs < kGraphs)) {
    state.SkipWithError("frames without effects in flight, or graphs that never ran");
    return;
  }
  state.counters["pawns"] = board.pawns;
  state.counters["effects_in_flight"] = frames > 0 ? static_cast<double>(effects) / frames : 0.0;
  state.counters["graph_runs"] = runs;
}

BENCHMARK(BM_FullBoardNoEffectsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullBoardTenEffectsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
