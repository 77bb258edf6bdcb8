// Main-thread time of one frame of the engine's frame loop: many behaviours
// with an Update and many routines waiting on frame counts and seconds.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/SilentLog.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/ComponentOps.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"

namespace {

class Ticker : public engine::Behaviour {
 public:
  int64_t ticks = 0;
  void Update() override { ++ticks; }
};

engine::Routine Waiter(int32_t frames, float seconds) {
  for (;;) {
    co_await engine::Frames{frames};
    co_await engine::Seconds{seconds};
  }
}

void FrameLoop(benchmark::State& state) {
  engine::Debug::SetLogHandler(std::make_shared<bench::SilentLog>());
  const auto behaviours = static_cast<int>(state.range(0));
  const auto routines = static_cast<int>(state.range(1));
  engine::EngineConfig config;
  config.clock = std::make_shared<engine::VirtualClock>();
  engine::Engine e(std::move(config));
  std::vector<engine::Ref<Ticker>> tickers;
  for (int i = 0; i < behaviours; ++i)
    tickers.push_back(engine::GameObject::Create("T")->AddComponent<Ticker>());
  auto host = engine::GameObject::Create("Host")->AddComponent<Ticker>();
  for (int i = 0; i < routines; ++i)
    host->StartCoroutine(Waiter(1 + i % 5, 0.01f * static_cast<float>(1 + i % 7)));
  e.StepFrame(1.0f / 60.0f);  // Start calls
  for (auto _ : state) e.StepFrame(1.0f / 60.0f);
  engine::Debug::SetLogHandler(nullptr);
}

}  // namespace

// Empty frame (baseline), behaviours only, routines only, and both.
BENCHMARK(FrameLoop)
    ->Args({0, 0})
    ->Args({10000, 0})
    ->Args({0, 1000})
    ->Args({10000, 1000})
    ->Unit(benchmark::kMicrosecond);
