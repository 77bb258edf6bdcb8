// Main-thread time of one frame of a full battle board: 14 pawns that carry
// keywords (their status effects) and 8 artifacts asked for, of which the
// rows hold all 14 and 4 (the other artifacts refused with one logged line
// each), ten
// cards fanned in the local hand and a banner on screen, all built by
// battle frames handled by the hub on the real board, timed once everything
// has settled: an idle frame, in which nothing moves (the battle frame where
// things happen is BM_BusyBattleFramePercentiles). The idle frame of a
// battle with no objects is the baseline.
#include <benchmark/benchmark.h>

#include "bench/BusyBoard.h"

namespace {

void Frames(benchmark::State& state, bool busy) {
  busy_board::FullBoard board(busy);
  for (auto _ : state) board.Frame();
  state.counters["pawns"] = board.pawns;
  state.counters["hand"] = board.hand;
  state.counters["artifacts"] = board.artifacts;
  state.counters["refused"] = board.refused;
}

void BM_EmptyBattleIdleFrame(benchmark::State& state) { Frames(state, false); }
void BM_FullBoardIdleFrame(benchmark::State& state) { Frames(state, true); }

BENCHMARK(BM_EmptyBattleIdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullBoardIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
