// Start-up to "main menu ready" with the content cached and a signed-in
// player: the client's start scene against the local gateway (content host
// and player routes), then the hub scene "HUD" with its main-menu island,
// up to the player panel showing the player's record from the gateway and
// the menu director having put the standard main menu up with the load
// screen gone. The
// session is put in place the moment the start routines are done, as the
// login scene leaves it. Each iteration is one fresh start; its wall time is
// the iteration's time.
//
// The baseline is the same start up to the content being ready (the asset
// loader's flag), so the difference is what the hub costs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/SessionService.h"
#include "app/AppTestSupport.h"
#include "app/AssetLoader.h"
#include "bench/BenchMain.h"
#include "bench/CachedStartData.h"
#include "client/CorvaneApp.h"
#include "common/DynamicRef.h"
#include "engine/SceneManager.h"
#include "net/MirelleWebManager.h"
#include "net/UserData.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/MetaStore.h"
#include "ui/MainMenuDirector.h"
#include "ui/PlayerData.h"

namespace {

namespace fs = std::filesystem;
using Corvane::Test::AppHarness;

const std::vector<std::string> kScenes = {"Startup", "LoadScreen", "HUD", "AuthScene", "MainMenu"};

fs::path CachedData() { return bench::CachedStartData("menu"); }

template <class Ready>
void Start(benchmark::State& state, Ready ready) {
  const fs::path cached = CachedData();
  for (auto _ : state) {
    AppHarness h;
    h.setup.clientStartup = true;
    h.setup.hubScenes = true;
    h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
    fs::copy(cached, h.dataDir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    h.Boot(kScenes);
    // The store's times (the league track's reset) after the client's clock.
    gateway::MetaStore meta(*h.gateway, "/meta", gateway::MachineEpochMs());
    h.ServeGatewayConfig("", meta.ConfigPaths({"heartbeat", "match"}));
    bool shown = false;
    const engine::EventToken token =
        Corvane::PlayerData::OnReceivedUserData.Add([&shown](const Corvane::UserData&) { shown = true; });
    bool signedIn = false;
    const auto started = std::chrono::steady_clock::now();
    engine::SceneManager::LoadScene(0);
    while (!ready(h, shown)) {
      if (!signedIn && h.App() && h.App()->HasFinishedStartRoutines()) {
        h.App()->WebManager->SessionService().GetAuthenticator().SetState(
            {"access", "refresh", "persona", "session"});
        signedIn = true;
      }
      h.Frame(0.016f);
      if (std::chrono::steady_clock::now() - started > std::chrono::seconds(20)) {
        state.SkipWithError("the main menu did not come up");
        break;
      }
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    Corvane::PlayerData::OnReceivedUserData.Remove(token);
  }
}

void BM_MainMenuReadyFromCacheSignedIn(benchmark::State& state) {
  Start(state, [](AppHarness& h, bool shown) {
    const engine::Ref<Corvane::MainMenuDirector> director =
        Corvane::DynamicRef<>::FindByType<Corvane::MainMenuDirector>();
    return shown && h.App() && h.App()->LoadingScreenFinished && director &&
           director->CurrentMenuUiState() == Corvane::MenuUiState::MainMenuStandard;
  });
}
BENCHMARK(BM_MainMenuReadyFromCacheSignedIn)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::OwnMinTime(2.0));

void BM_BaselineContentReady(benchmark::State& state) {
  Start(state, [](AppHarness& h, bool) {
    return h.App() && h.App()->AssetLoader && h.App()->AssetLoader->StartComplete();
  });
}
BENCHMARK(BM_BaselineContentReady)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench::OwnMinTime(2.0));

}  // namespace
