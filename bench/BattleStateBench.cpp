// Battle state on a full board: 2 players, 20 pawns, 10 artifacts and a hand
// each. Measures 10,000 stat and keyword changes, and taking two snapshots
// and comparing them; the baseline writes the same number of plain integers.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/StatBuff.h"
#include "battle/state/NetGameState.h"
#include "battle/state/NetPlayer.h"
#include "battle/state/snapshot/SerializableGameState.h"
#include "common/BattleEnums.h"
#include "common/CardEnums.h"

namespace {

using namespace Corvane;
using KW = SharedConstants::KeyWords;

class BenchPawn final : public NetPawn {};
class BenchArtifact final : public NetArtifact {};
class BenchState final : public NetGameState {
 public:
  // A constant answer, so the phase stays the same however the board is changed.
  SharedConstants::MainStatePhase MainState() const override { return SharedConstants::MainStatePhase::Main; }
};

constexpr int kChanges = 10000;

struct Board {
  BenchState state;
  // Both players' pawns in one flat list, sharing ownership with each PawnGround, so that
  // ApplyChanges can pick one by index.
  std::vector<std::shared_ptr<NetPawn>> pawns;

  Board() {
    // One counter numbers every object, so no id repeats. Each player takes 21: the first is 1,
    // with pawns 2 to 11, artifacts 12 to 16 and cards 17 to 21; the second starts at 22.
    int32_t id = 1;
    for (int p = 0; p < 2; ++p) {
      auto player = state.CreateNetObject<NetPlayer>(id++);
      player->SetDefinition("hero");
      player->BBVariables = std::make_shared<BBVariables>();
      state.Players.push_back(player);
      for (int i = 0; i < 10; ++i) {
        auto pawn = state.CreateNetObject<BenchPawn>(id++);
        pawn->SetDefinition("pawn");
        pawn->SetPlayer(player);
        pawn->BBVariables = std::make_shared<BBVariables>();
        pawn->SetTurnSpawned(1);
        pawn->SetCanonPower(2);
        pawn->SetCanonHealth(3);
        pawn->SetHealth(3);
        player->PawnGround.push_back(pawn);
        pawns.push_back(pawn);
      }
      for (int i = 0; i < 5; ++i) {
        auto a = state.CreateNetObject<BenchArtifact>(id++);
        a->SetDefinition("artifact");
        a->SetPlayer(player);
        a->SetCanonHealth(3);
        a->SetHealth(3);
        player->ArtifactGround.push_back(a);
      }
      for (int i = 0; i < 5; ++i) {
        auto c = state.CreateNetObject<NetCard>(id++);
        c->SetDefinition("card");
        c->SetPlayer(player);
        c->MoveCardToZone(SharedConstants::CardLocation::Hand);
      }
    }
  }
};

// Stat writes, buffed reads and keyword grants and removals, in turn.
void ApplyChanges(Board& b) {
  // 10,000 steps give 2,500 changes of each kind and 500 to each of the 20 pawns. The modulo needs
  // a board with at least one pawn.
  for (int i = 0; i < kChanges; ++i) {
    NetPawn& p = *b.pawns[static_cast<std::size_t>(i) % b.pawns.size()];
    switch (i % 4) {
      case 0: p.SetCanonPower(i % 7); break;
      // Health goes to the maximum or one or two below it: i = 9 sets it full, i = 5 two short.
      case 1: p.SetHealth(p.MaxHealth() - i % 3); break;
      case 2:
        p.AddKeyword(KW::Flying, 1, -1, SharedConstants::PlayerType::None, SharedConstants::TurnBoundary::Beginning,
                     false, false, 0, false, false);
        break;
      case 3: p.RemoveKeyword(KW::Flying, 1); break;
    }
    // Power is read after every change, whatever its kind, so the measured time includes 10,000
    // reads.
    benchmark::DoNotOptimize(p.Power());
  }
}

void BM_PlainIntegerWrites(benchmark::State& st) {
  std::vector<int32_t> stats(40);
  for (auto _ : st) {
    // Uses the same count as ApplyChanges, so the two times compare directly.
    for (int i = 0; i < kChanges; ++i) stats[static_cast<std::size_t>(i) % stats.size()] = i;
    benchmark::DoNotOptimize(stats.data());
  }
}
// No unit is set, so this one is reported in nanoseconds, the library's default, while the others
// here use microseconds.
BENCHMARK(BM_PlainIntegerWrites);

// A fresh board each time: retired tooltips stay listed, so a board that
// kept changing would grow from one iteration to the next.
void BM_StatAndKeywordChanges(benchmark::State& st) {
  for (auto _ : st) {
    st.PauseTiming();
    auto b = std::make_unique<Board>();
    st.ResumeTiming();
    ApplyChanges(*b);
    st.PauseTiming();
    // Destroyed by hand while the clock is stopped; left to the end of the scope, the board's
    // teardown would be timed.
    b.reset();
    st.ResumeTiming();
  }
}
BENCHMARK(BM_StatAndKeywordChanges)->Unit(benchmark::kMicrosecond);

void BM_TwoSnapshotsCompared(benchmark::State& st) {
  Board b;
  // Runs once, before timing, so the snapshots are taken of a board that has already been through
  // the changes.
  ApplyChanges(b);
  for (auto _ : st) {
    // Nothing alters the state between the two snapshots, so both are taken of the same board.
    // Building them is timed along with the comparison.
    const SerializableGameState stored(b.state);
    const SerializableGameState current(b.state);
    const CompareStateContext c(stored, current);
    benchmark::DoNotOptimize(c.Matching);
  }
}
BENCHMARK(BM_TwoSnapshotsCompared)->Unit(benchmark::kMicrosecond);

void BM_SnapshotJsonRoundTrip(benchmark::State& st) {
  Board b;
  ApplyChanges(b);
  for (auto _ : st) {
    // The timed part is the whole trip: taking the snapshot, writing it as JSON and reading it
    // back. The board itself is only read.
    const auto json = SerializableGameState(b.state).ToJson();
    benchmark::DoNotOptimize(SerializableGameState::FromJson(json).Players.size());
  }
}
BENCHMARK(BM_SnapshotJsonRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
