#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/ClientOptions.h"
#include "app/ClientScenes.h"
#include "app/Log.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"

#ifndef CORVANE_DEFAULT_STREAMING_ASSETS
#define CORVANE_DEFAULT_STREAMING_ASSETS "content"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = Corvane::ParseClientOptions(args, Corvane::DefaultDataDir(), CORVANE_DEFAULT_STREAMING_ASSETS);
  if (!parsed.error.empty()) {
    std::cerr << "corvane-client: " << parsed.error << "\n" << Corvane::ClientUsage();
    return 2;
  }
  const Corvane::ClientOptions& options = parsed.options;
  if (options.help) {
    std::cout << Corvane::ClientUsage();
    return 0;
  }

  engine::EngineConfig config;
  config.persistentDataPath = options.dataDir;
  config.streamingAssetsPath = options.streamingAssets;
  config.targetFrameRate = options.fps;  // 0: as fast as possible
  config.buildScenes = Corvane::ClientScenes::BuildList();
  engine::Engine engine(std::move(config));
  Corvane::ClientScenes::Register();
  Tolvar::Log::Initialize(std::this_thread::get_id());

  // The first build scene holds the application object, which takes it from here.
  Tolvar::Log::Info("Client", "Loading the start scene");
  engine::SceneManager::LoadScene(0);

  engine::Engine::RunLimits limits;
  if (options.frames) limits.frames = static_cast<int64_t>(*options.frames);
  if (options.seconds) limits.seconds = *options.seconds;
  const int32_t code = engine.Run(limits);
  Tolvar::Log::Info("Client", "Frame loop ended after " + std::to_string(engine.framesRun()) + " frames");
  engine.Shutdown();
  Tolvar::Log::OnDestroy();  // lines still queued from other threads
  return code;
}
