// Start-up to "content ready" with everything already cached: the client's
// start scene against the local gateway's content host, on a data folder
// that holds every bundle and audio pack of the manifests. Each iteration is
// one fresh start (application object, gateway configuration, both
// manifests, a hash check of every cached file, every bundle opened, every
// pack loaded) up to the asset loader's ready flag; its wall time is the
// iteration's time. The counter verify_share is the part of that time spent
// computing the files' MD5s (on worker threads, while the frame loop runs).
//
// The baseline is the same start with the loader's work left out: the
// gateway configuration alone (until it is ready), so the difference
// is what the content costs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/AppTestSupport.h"
#include "app/AssetLoader.h"
#include "bench/BenchMain.h"
#include "bench/CachedStartData.h"
#include "device/DownloadRequest.h"
#include "engine/SceneManager.h"
#include "net/GatewayConfiguration.h"
#include "tools/gateway/ContentFiles.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Test::AppHarness;

fs::path CachedData() { return bench::CachedStartData("content"); }

template <class Ready>
void Start(benchmark::State& state, Ready ready) {
  const fs::path cached = CachedData();
  double verifyShare = 0.0;
  for (auto _ : state) {
    AppHarness h;
    h.setup.clientStartup = true;
    h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
    fs::copy(cached, h.dataDir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    h.Boot({"Startup", "LoadScreen", "HUD"});
    Corvane::DownloadManager::ResetVerifyNanos();
    const auto started = std::chrono::steady_clock::now();
    engine::SceneManager::LoadScene(0);
    while (!ready(h)) h.Frame(0.016f);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    state.SetIterationTime(seconds);
    verifyShare += static_cast<double>(Corvane::DownloadManager::VerifyNanos()) * 1e-9 / seconds;
    if (h.App()->AssetLoader->HadError()) state.SkipWithError("the start failed");
  }
  state.counters["verify_share"] = benchmark::Counter(verifyShare / static_cast<double>(state.iterations()));
}

void BM_ContentReadyFromCache(benchmark::State& state) {
  Start(state, [](AppHarness& h) {
    return h.App() && h.App()->AssetLoader && h.App()->AssetLoader->StartComplete();
  });
}
BENCHMARK(BM_ContentReadyFromCache)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::OwnMinTime(2.0));

void BM_BaselineGatewayConfigurationOnly(benchmark::State& state) {
  Start(state,
        [](AppHarness& h) { return h.App() && h.App()->GatewayConfig && h.App()->GatewayConfig->Ready(); });
}
BENCHMARK(BM_BaselineGatewayConfigurationOnly)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::OwnMinTime(2.0));

}  // namespace
