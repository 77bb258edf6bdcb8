#pragma once

// What the graph benches share: an engine on a virtual clock, a graph read
// and checked for its node count, and the per-frame figure.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "platform/graph/Graph.h"
#include "platform/graph/GraphReader.h"

namespace graphbench {

inline std::unique_ptr<engine::Engine> VirtualClockEngine() {
  engine::EngineConfig config;
  config.clock = std::make_shared<engine::VirtualClock>();
  return std::make_unique<engine::Engine>(std::move(config));
}

// Aborts when the text does not hold `nodes` nodes: the figure would
// measure another graph.
inline std::unique_ptr<platform::graph::Graph> ReadBenchGraph(const std::string& text, std::size_t nodes) {
  auto graph = platform::graph::ReadGraph(text);
  if (graph->allNodes().size() != nodes) std::abort();
  return graph;
}

// Microseconds per benchmark iteration (one frame).
inline void CountMicrosecondsPerFrame(benchmark::State& state) {
  state.counters["us_per_frame"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace graphbench
