// Main-thread time of one frame of a full battle board while ten card graphs
// show their effects: each of ten pawns shoots a bolt at a pawn across the
// board, its strike plays where it lands, the struck pawn's health changes
// and its view shows the number; a graph that has ended runs again at once,
// so ten effects stay in flight. The same full board idle (nothing moves) is
// the baseline. The run fails unless every measured frame had effects in
// flight and the numbers changed.
//
// BM_BusyBattleFramePercentiles times a battle frame where things happen,
// frame by frame, beside the idle frame of the same board in the same run:
// the ten effects starting and in flight, and every few frames a burst of
// server frames (an attack, its block and the combat, health changes, a
// hand card moved to the deck and drawn back). The burst arrives as it does
// in the client: read and filed in the link's queue by a thread of its own,
// as the socket's handler does, and handled in the next frame. The idle
// frames are timed in stretches through the run, the board left to settle
// before each, so that a burst of another process on the core weighs on
// both sides alike; one long stretch before the run is reported beside
// them (window_idle_). Counters in microseconds of the main thread's own
// time: median, p99, p99.9 and worst of both, and busy p99 / idle p99; the
// wall_ counters hold the wall time's, which on a shared machine also holds
// other processes' turns on the core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/protocol/BBVariables.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/state/ClientPawn.h"
#include "bench/BenchMain.h"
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

// Ten pawns of the full board, each with a graph that shoots at the pawn
// across the board; Start() begins again every graph that has ended.
class Shooters {
 public:
  // Empty `error` when every shooter pawn took its graph.
  Shooters(Corvane::ClientStateBehaviour& hub, std::string& error)
      : _bolt(Template("Bolt")), _impact(Template("Impact")) {
    // Pawns 3000.. alternate sides: pawn 3000 + 2k shoots at 3001 + 2k and
    // back, the struck pawn's health going between 1 and 3.
    for (int i = 0; i < kGraphs; ++i) {
      const int32_t id = 3000 + i, target = 3000 + (i ^ 1);
      std::shared_ptr<Corvane::ClientPawn> pawn;
      if (!hub.NetState().TryFindNetObject(id, pawn) || !pawn->ProxyObject) {
        error = "a shooter pawn has no graph host";
        return;
      }
      auto* owner = dynamic_cast<Corvane::CardBehaviourTree*>(
          pawn->ProxyObject->gameObject().AddComponent("BenchEffectTrigger").get());
      owner->SetGraph(platform::graph::ReadGraph(EffectGraph(target)));
      pawn->ProxyObject->Graphs.emplace_back(owner);
      owner->Initialize();
      owner->blackboard()->AddVariable("Bolt", std::any(_bolt));
      owner->blackboard()->AddVariable("Impact", std::any(_impact));
      _shooters.push_back({owner, pawn, {}, 0});
    }
  }

  void Start() {
    for (Shooter& s : _shooters) {
      if (s.run.running()) continue;
      // The next strike leaves its target at 1 or 3 health.
      s.pawn->GetBBVariables()->SetValue(
          "TargetEndHealth", std::any(std::make_shared<std::vector<int32_t>>(1, s.runs % 2 == 0 ? 1 : 3)));
      s.run = s.owner->StartCoroutine(s.owner->PlayBehaviourTree());
      ++s.runs;
    }
  }

  int32_t Runs() const {
    int32_t runs = 0;
    for (const Shooter& s : _shooters) runs += s.runs;
    return runs;
  }

  // No graph of a shooter runs.
  bool Ended() const {
    return std::none_of(_shooters.begin(), _shooters.end(), [](const Shooter& s) { return s.run.running(); });
  }

 private:
  struct Shooter {
    Corvane::CardBehaviourTree* owner = nullptr;
    std::shared_ptr<Corvane::ClientPawn> pawn;
    engine::RoutineHandle run;
    int32_t runs = 0;
  };
  engine::Ref<engine::ParticleSystem> _bolt, _impact;
  std::vector<Shooter> _shooters;
};

void BM_FullBoardIdleFrameWithoutEffects(benchmark::State& state) {
  busy_board::FullBoard board(true);
  for (auto _ : state) board.Frame();
  state.counters["pawns"] = board.pawns;
}

void BM_FullBoardTenEffectsFrame(benchmark::State& state) {
  Corvane::BattleSceneUIEnabler::Visible() = true;
  busy_board::FullBoard board(true);
  std::string error;
  Shooters shooters(board.Hub(), error);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  int64_t frames = 0, effects = 0, emptyFrames = 0;
  for (auto _ : state) {
    shooters.Start();
    board.Frame();
    state.PauseTiming();
    const int live = InFlight();
    effects += live;
    emptyFrames += live == 0 ? 1 : 0;
    ++frames;
    state.ResumeTiming();
  }
  const int32_t runs = shooters.Runs();
  if (frames > 0 && (emptyFrames > 0 || runs < kGraphs)) {
    state.SkipWithError("frames without effects in flight, or graphs that never ran");
    return;
  }
  state.counters["pawns"] = board.pawns;
  state.counters["effects_in_flight"] = frames > 0 ? static_cast<double>(effects) / frames : 0.0;
  state.counters["graph_runs"] = runs;
}

// The server frames of one fight on the full board, numbered from `index`:
// the remote pawn `attacker` attacks and the local pawn `blocker` blocks it,
// both take damage, then a local hand card goes to the deck and is drawn
// back.
std::vector<std::string> FightBurst(int64_t& index, int32_t attacker, int32_t blocker, int32_t handCard,
                                    int32_t health) {
  std::vector<std::string> frames;
  const auto add = [&](boost::json::object o) {
    o["Timestamp"] = 1700000000000 + index;
    o["MessageIndex"] = index++;
    frames.push_back(boost::json::serialize(o));
  };
  const auto pawnUpdate = [&](int32_t pawn, int32_t player) {
    add({{"ID", "UpdatePawn"},
         {"LivingID", pawn},
         {"PlayerLivingID", player},
         {"Health", health},
         {"MaxHealth", 3},
         {"Power", 2}});
  };
  add({{"ID", "ShowAttacker"}, {"PawnLivingID", attacker}, {"IsAttacking", true}, {"UpdateForOwner", true}});
  add({{"ID", "AttackLaunched"}, {"PlayerLivingID", 2}, {"AttackingPawns", boost::json::array{attacker}}});
  add({{"ID", "BeginDefense"},
       {"PhaseStep", 6},
       {"AttackingPlayerID", 2},
       {"DefendingPlayerID", 1},
       {"AttackingPawns", boost::json::array{attacker}},
       {"DefendPawnDict", boost::json::object{}}});
  add({{"ID", "CombatAnimation"}, {"AttackerLivingID", attacker}, {"DefenderLivingID", blocker}});
  add({{"ID", "EndDefense"}, {"PlayerLivingId", 1}, {"DefensivePawns", boost::json::array{blocker}}});
  pawnUpdate(attacker, 2);
  pawnUpdate(blocker, 1);
  add({{"ID", "ShowAttacker"}, {"PawnLivingID", attacker}, {"IsAttacking", false}, {"UpdateForOwner", true}});
  add({{"ID", "MoveCard"}, {"LivingID", handCard}, {"PlayerLivingID", 1}, {"MoveFrom", 1}, {"MoveTo", 0}});
  add({{"ID", "MoveCard"}, {"LivingID", handCard}, {"PlayerLivingID", 1}, {"MoveFrom", 0}, {"MoveTo", 1}});
  return frames;
}

struct FrameFigures {
  double median = 0, p99 = 0, p999 = 0, worst = 0;
};

FrameFigures Figures(std::vector<double> micros) {
  FrameFigures f;
  if (micros.empty()) return f;
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) {
    return micros[std::min(micros.size() - 1,
                           static_cast<std::size_t>(q * static_cast<double>(micros.size())))];
  };
  f.median = at(0.5);
  f.p99 = at(0.99);
  f.p999 = at(0.999);
  f.worst = micros.back();
  return f;
}

// The main thread's own time, in microseconds: on a shared machine the wall
// time of a frame also holds the time other processes had the core.
double ThreadMicros() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Times one frame: its thread time goes to `cpu`, its wall time to `wall`.
template <class F>
void TimeFrame(std::vector<double>& cpu, std::vector<double>& wall, F&& frame) {
  const auto begin = std::chrono::steady_clock::now();
  const double cpuBegin = ThreadMicros();
  frame();
  cpu.push_back(ThreadMicros() - cpuBegin);
  wall.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
}

// The battle socket's thread: files server frames in the link's queue as
// the socket's handler does (read, then queued), off the main thread.
class SocketThread {
 public:
  explicit SocketThread(Corvane::BattleLink& link) : _link(link), _thread([this] { Run(); }) {}
  ~SocketThread() {
    {
      std::lock_guard<std::mutex> guard(_lock);
      _stop = true;
    }
    _changed.notify_all();
    _thread.join();
  }
  SocketThread(const SocketThread&) = delete;
  SocketThread& operator=(const SocketThread&) = delete;

  // Returns once every frame is in the queue. The main thread waits
  // awake, as the client's main thread never sleeps on the socket: asleep,
  // it could wake on another core with none of its memory in the cache, and
  // the next frame would pay for that.
  void Deliver(std::vector<std::string> frames) {
    {
      std::lock_guard<std::mutex> guard(_lock);
      _frames = std::move(frames);
      _pending = true;
      _filed.store(false, std::memory_order_relaxed);
    }
    _changed.notify_all();
    while (!_filed.load(std::memory_order_acquire)) {
    }
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> guard(_lock);
    for (;;) {
      _changed.wait(guard, [this] { return _stop || _pending; });
      if (_stop) return;
      const std::vector<std::string> frames = std::move(_frames);
      guard.unlock();
      for (const std::string& text : frames) _link.OnMessage(text);
      guard.lock();
      _pending = false;
      _filed.store(true, std::memory_order_release);
    }
  }

  Corvane::BattleLink& _link;
  std::mutex _lock;
  std::condition_variable _changed;
  std::vector<std::string> _frames;
  bool _pending = false, _stop = false;
  std::atomic<bool> _filed{true};
  std::thread _thread;
};

void BM_BusyBattleFramePercentiles(benchmark::State& state) {
  Corvane::BattleSceneUIEnabler::Visible() = true;
  busy_board::FullBoard board(true);
  Corvane::ClientStateBehaviour& hub = board.Hub();
  // One long stretch of idle frames of the same board first: nothing moves.
  constexpr int kWindowIdleFrames = 5000;
  std::vector<double> windowIdle, windowIdleWall;
  windowIdle.reserve(kWindowIdleFrames);
  windowIdleWall.reserve(kWindowIdleFrames);
  for (int i = 0; i < kWindowIdleFrames; ++i)
    TimeFrame(windowIdle, windowIdleWall, [&board] { board.Frame(); });

  std::string error;
  Shooters shooters(hub, error);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  int64_t index = static_cast<int64_t>(busy_board::BusyFrames(true).size());
  if (hub.LastMessageReceived() != index - 1) {
    state.SkipWithError("the board's frames were not all handled");
    return;
  }
  SocketThread socket(hub.Link());
  // A fight starts once the one before has been handled, and no sooner than
  // every kBurstEvery frames; its frames arrive together, before a frame.
  constexpr int kBurstEvery = 6;
  // After every kBusyStretch busy frames the graphs are let end, the board
  // settles, and kIdleStretch idle frames are timed; once more at the end.
  constexpr int kBusyStretch = 4000, kIdleStretch = 400, kSettleFrames = 120, kMaxDrainFrames = 2000;
  std::vector<double> busy, busyWall, idle, idleWall;
  int64_t frame = 0, bursts = 0, lastBurst = -kBurstEvery, stretches = 0;
  const auto idleStretch = [&]() -> bool {
    int drained = 0;
    while (!(shooters.Ended() && hub.LastMessageReceived() == index - 1 && InFlight() == 0)) {
      if (++drained > kMaxDrainFrames) return false;
      board.Frame();
    }
    for (int i = 0; i < kSettleFrames; ++i) board.Frame();
    for (int i = 0; i < kIdleStretch; ++i) TimeFrame(idle, idleWall, [&board] { board.Frame(); });
    ++stretches;
    return true;
  };
  for (auto _ : state) {
    if (frame > 0 && frame % kBusyStretch == 0) {
      state.PauseTiming();
      const bool settled = idleStretch();
      state.ResumeTiming();
      if (!settled) {
        state.SkipWithError("the board did not settle between busy stretches");
        return;
      }
    }
    if (frame - lastBurst >= kBurstEvery && hub.LastMessageReceived() == index - 1) {
      const int32_t fight = static_cast<int32_t>(bursts % 6);
      socket.Deliver(
          FightBurst(index, 3001 + 2 * fight, 3000 + 2 * fight, 1001 + fight, bursts % 2 == 0 ? 1 : 3));
      lastBurst = frame;
      ++bursts;
    }
    TimeFrame(busy, busyWall, [&] {
      shooters.Start();
      board.Frame();
    });
    ++frame;
  }
  const int32_t runs = shooters.Runs();
  if (frame > 0 && (runs < kGraphs || bursts < 1)) {
    state.SkipWithError("graphs that never ran, or no server frames handled");
    return;
  }
  // Every burst but the last must have been handled as the run went.
  if (frame > 10 * kBurstEvery && bursts < frame / (20 * kBurstEvery)) {
    state.SkipWithError("the hub fell behind the bursts of server frames");
    return;
  }
  if (frame > 0 && !idleStretch()) {
    state.SkipWithError("the board did not settle after the run");
    return;
  }
  const FrameFigures i = Figures(std::move(idle)), b = Figures(std::move(busy)),
                     w = Figures(std::move(windowIdle));
  state.counters["idle_median_us"] = i.median;
  state.counters["idle_p99_us"] = i.p99;
  state.counters["idle_p999_us"] = i.p999;
  state.counters["idle_worst_us"] = i.worst;
  state.counters["busy_median_us"] = b.median;
  state.counters["busy_p99_us"] = b.p99;
  state.counters["busy_p999_us"] = b.p999;
  state.counters["busy_worst_us"] = b.worst;
  state.counters["p99_busy_over_idle"] = i.p99 > 0 ? b.p99 / i.p99 : 0.0;
  // The idle frames of the one stretch before the run.
  state.counters["window_idle_median_us"] = w.median;
  state.counters["window_idle_p99_us"] = w.p99;
  state.counters["p99_busy_over_window_idle"] = w.p99 > 0 ? b.p99 / w.p99 : 0.0;
  // Wall time, other processes' turns on the core included.
  const FrameFigures iw = Figures(std::move(idleWall)), bw = Figures(std::move(busyWall));
  state.counters["wall_idle_p99_us"] = iw.p99;
  state.counters["wall_busy_p99_us"] = bw.p99;
  state.counters["wall_busy_worst_us"] = bw.worst;
  state.counters["bursts"] = static_cast<double>(bursts);
  state.counters["idle_stretches"] = static_cast<double>(stretches);
  state.counters["graph_runs"] = runs;
}

BENCHMARK(BM_FullBoardIdleFrameWithoutEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullBoardTenEffectsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyBattleFramePercentiles)->Unit(benchmark::kMicrosecond)->MinTime(bench::OwnMinTime(2.0));

}  // namespace
