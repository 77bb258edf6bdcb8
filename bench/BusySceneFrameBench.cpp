// Main-thread time of one frame of a busy battle-like scene: objects with
// renderers, animators that are always blending, particle systems, a canvas
// whose layout is rebuilt every frame and many behaviours with an Update.
// Each part alone is measured too, and the empty frame as the baseline.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BusyScene.h"
#include "bench/SilentLog.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace {

using namespace engine;
using bench_scene::Build;
using bench_scene::Scene;

void SceneFrame(benchmark::State& state) {
  Debug::SetLogHandler(std::make_shared<bench::SilentLog>());
  const Scene s{static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
                static_cast<int32_t>(state.range(2)), static_cast<int32_t>(state.range(3)),
                static_cast<int32_t>(state.range(4))};
  {
    EngineConfig config;
    config.clock = std::make_shared<VirtualClock>();
    Engine e(std::move(config));
    Build(s);
    for (int i = 0; i < 120; ++i) e.StepFrame(1.0f / 60.0f);  // Start calls, full particle pools
    for (auto _ : state) e.StepFrame(1.0f / 60.0f);
  }
  Debug::SetLogHandler(nullptr);
}

}  // namespace

// Arguments: renderers, animators, particle systems, UI elements, behaviours with Update.
BENCHMARK(SceneFrame)
    ->ArgNames({"renderers", "animators", "particles", "ui", "updaters"})
    ->Args({0, 0, 0, 0, 0})    // the empty frame: baseline
    ->Args({200, 0, 0, 0, 0})  // each part alone
    ->Args({0, 50, 0, 0, 0})
    ->Args({0, 0, 20, 0, 0})
    ->Args({0, 0, 0, 300, 0})
    ->Args({0, 0, 0, 0, 2000})
    ->Args({200, 50, 20, 300, 2000})  // the busy battle frame
    ->Unit(benchmark::kMicrosecond);
