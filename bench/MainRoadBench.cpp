// The main road's stage times against the local servers, in-process on the
// app tests' harness (a virtual clock, the servers on threads of their own):
// a first road fills a data folder (content cached, a guest's saved
// session); each iteration is then a road from a copy of the folder the
// road before left. Counters, in
// milliseconds of wall time per road: start-up to the main menu ready for
// play (start-up, login and main menu stages) and to the main menu shown (the
// load screen gone, before the first arrival's post-match sequence), the main menu to the battle's start
// (hero and deck, play, matchmaking), the battle, and the post-match flow (game over, outro, rewards, main
// menu again). The battle's idle main-thread frame on a full board (pawns with keywords on both rows,
// artifacts, a full hand, a banner, nothing moving) is timed frame by frame: median and 99th percentile in
// microseconds (the frame where things happen: BM_BusyBattleFramePercentiles);
// saved_session_roads counts the roads that logged in from the saved session rather than as a new guest.
// peak_rss_mib is the process's peak resident memory after the roads (the client and the in-process servers
// together).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainRoadTestSupport.h"
#include "bench/BusyBoard.h"
#include "common/TempFolderTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Corvane::MainRoadReport;
using Corvane::Test::RoadClient;

double StageMs(const MainRoadReport& report, std::initializer_list<const char*> names) {
  double ms = 0;
  for (const char* name : names)
    if (const Corvane::MainRoadStage* stage = report.Stage(name)) ms += stage->ms;
  return ms;
}

double PeakRssMiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

RoadClient::Setup Setup(const fs::path& kept, const fs::path& identityState) {
  RoadClient::Setup setup;
  setup.keptData = kept;
  setup.identityState = identityState;
  setup.wallet = {{"displayName", "Robin"}};
  return setup;
}

void BM_MainRoad(benchmark::State& state) {
  const fs::path folder = Corvane::Test::MakeUniqueTempFolder("corvane-road-bench");
  const fs::path identityState = folder / "identity.json";
  {
    RoadClient first(Setup({}, identityState));
    std::ostringstream out;
    if (!first.Run({}, out).ok) {
      state.SkipWithError(("the first road did not end: " + out.str()).c_str());
      return;
    }
    first.KeepData(folder / "data");
  }
  fs::path kept = folder / "data";
  double startup = 0, shown = 0, toBattle = 0, battle = 0, postMatch = 0;
  int64_t roads = 0;
  int64_t savedSessions = 0;
  for (auto _ : state) {
    // Each road starts where the one before left the folder: the saved
    // session's refresh token is good once.
    RoadClient run(Setup(kept, identityState));
    std::ostringstream out;
    const MainRoadReport report = run.Run({}, out);
    if (!report.ok || report.downloads != 0) {
      state.SkipWithError(("the road from the cached start did not end as it should: " + out.str()).c_str());
      break;
    }
    startup += StageMs(report, {"start-up", "login", "main menu"});
    shown += report.menuShownMs.value_or(0);
    toBattle += StageMs(report, {"hero and deck", "play", "matchmaking"});
    battle += StageMs(report, {"battle"});
    postMatch += StageMs(report, {"game over", "outro", "rewards", "main menu again"});
    savedSessions += report.savedSession ? 1 : 0;
    ++roads;
    kept = folder / ("data-" + std::to_string(roads));
    run.KeepData(kept);
  }
  if (roads > 0) {
    const double n = static_cast<double>(roads);
    state.counters["startup_to_menu_ms"] = startup / n;
    state.counters["startup_to_menu_shown_ms"] = shown / n;
    state.counters["menu_to_battle_ms"] = toBattle / n;
    state.counters["battle_ms"] = battle / n;
    state.counters["post_match_ms"] = postMatch / n;
    // The roads whose login came from the saved session (else a new guest).
    state.counters["saved_session_roads"] = static_cast<double>(savedSessions);
  }
  state.counters["peak_rss_mib"] = PeakRssMiB();
  std::error_code ec;
  fs::remove_all(folder, ec);
}

void BM_FullBoardIdleFramePercentiles(benchmark::State& state) {
  busy_board::FullBoard board(true);
  std::vector<double> micros;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    board.Frame();
    micros.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
  }
  state.counters["pawns"] = board.pawns;
}

BENCHMARK(BM_MainRoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FullBoardIdleFramePercentiles)->Unit(benchmark::kMicrosecond);

}  // namespace
