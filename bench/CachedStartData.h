#pragma once

// The data folder of a client start with the content downloaded and
// cached, made once per process by a first start against the local gateway,
// for the start-up benchmarks to copy.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/AppTestSupport.h"
#include "app/AssetLoader.h"
#include "engine/SceneManager.h"

namespace bench {

inline std::filesystem::path CachedStartData(const std::string& tag) {
  namespace fs = std::filesystem;
  static fs::path cached;
  if (!cached.empty()) return cached;
  cached = fs::temp_directory_path() / ("corvane-bench-" + tag + "-" + std::to_string(::getpid()));
  Corvane::Test::AppHarness h;
  h.setup.clientStartup = true;
  h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
  h.Boot({"Startup", "LoadScreen", "HUD"});
  engine::SceneManager::LoadScene(0);
  while (!(h.App() && h.App()->AssetLoader && h.App()->AssetLoader->StartComplete())) {
    h.Frame(0.016f);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  fs::remove_all(cached);
  fs::copy(h.dataDir, cached, fs::copy_options::recursive);
  return cached;
}

}  // namespace bench
