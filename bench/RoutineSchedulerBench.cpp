// Main-thread cost of the routine scheduler: one routine pass over many
// waiting routines, starting short routines, and stopping hosts.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Time.h"
#include "engine/routine/Scheduler.h"

namespace {

using namespace engine;

RoutineHostPtr Host() {
  auto h = std::make_shared<RoutineHost>();
  h->name = "Bench";
  h->activeAndEnabled = true;
  return h;
}

Routine EveryFrame() {
  for (;;) co_await NextFrame{};
}

Routine Mixed(int i) {
  const Yield waits[] = {Yield{NextFrame{}}, Yield{Seconds{0.5f}}, Yield{Frames{3}},
                         Yield{RealtimeSeconds{1.0f}}};
  for (;;) co_yield waits[i % 4];
}

Routine Nested(int depth) {
  if (depth == 0) {
    co_await NextFrame{};
    co_return;
  }
  co_await Nested(depth - 1);
}

// One frame's routine pass with N routines resuming every frame.
void BM_PassAllResume(benchmark::State& state) {
  Scheduler s;
  double real = 0;
  s.SetRealtimeClock([&] { return real; });
  auto host = Host();
  for (int i = 0; i < state.range(0); ++i) s.Start(host, EveryFrame());
  for (auto _ : state) {
    ++Time::frameCount;
    s.RoutinePass();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  s.Reset();
}
BENCHMARK(BM_PassAllResume)->Arg(1000)->Arg(10000);

// One frame with N routines on a mix of frame, timed and frame-count waits.
void BM_PassMixedWaits(benchmark::State& state) {
  Scheduler s;
  double real = 0;
  s.SetRealtimeClock([&] { return real; });
  auto host = Host();
  for (int i = 0; i < state.range(0); ++i) s.Start(host, Mixed(i));
  for (auto _ : state) {
    ++Time::frameCount;
    Time::time += 0.016f;
    real += 0.016;
    s.RoutinePass();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  s.Reset();
}
BENCHMARK(BM_PassMixedWaits)->Arg(1000)->Arg(10000);

// Start a routine nested `depth` levels deep, then finish it in the next pass.
void BM_StartNestedAndFinish(benchmark::State& state) {
  Scheduler s;
  auto host = Host();
  const int depth = static_cast<int>(state.range(0));
  for (auto _ : state) {
    s.Start(host, Nested(depth));
    ++Time::frameCount;
    s.RoutinePass();
  }
  s.Reset();
}
BENCHMARK(BM_StartNestedAndFinish)->Arg(0)->Arg(8);

// StopAll for hosts without routines while 1000 routines run elsewhere (what
// destroying a scene of plain behaviours costs).
void BM_StopAllOnIdleHosts(benchmark::State& state) {
  Scheduler s;
  auto busy = Host();
  for (int i = 0; i < 1000; ++i) s.Start(busy, EveryFrame());
  std::vector<RoutineHostPtr> idle;
  for (int i = 0; i < 1000; ++i) idle.push_back(Host());
  for (auto _ : state) {
    for (const auto& h : idle) s.StopAll(h.get());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  s.Reset();
}
BENCHMARK(BM_StopAllOnIdleHosts);

}  // namespace
