/*
 * Boots a client for the audio tests and drives it frame by frame. The constructor writes
 * overrides, boots the harness, stores values and loads the first scene, in that order, then runs
 * frames until player and loader are ready.
 */
#include "audio/AudioTestSupport.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "common/AudioPreferences.h"

namespace Corvane::Test {

AudioClient::AudioClient(const std::function<void()>& beforeStart, const std::string& prefsOverride) {
  h.setup.clientStartup = true;
  h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
  if (!prefsOverride.empty()) h.WriteOverride("AudioPreferences", prefsOverride);
  h.Boot({"Startup", "LoadScreen", "HUD", "DeadScreen", "AuthScene"});
  if (beforeStart) beforeStart();
  engine::SceneManager::LoadScene(0);
  EXPECT_TRUE(RunUntil([&] {
    return Player() && Player()->Preferences() && Loader() && Loader()->StartComplete() &&
           h.App()->LoadingScreenFinished;
  }));
  h.Frames(3);
}

// The limit is real time, while each frame advances 20 ms of virtual time; the short sleep lets
// work on other threads progress. A condition that already holds runs no frame.
bool AudioClient::RunUntil(const std::function<bool()>& pred) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    h.Frame(0.02f);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  return true;
}

void AudioClient::Pass(float seconds) {
  // The margin absorbs float rounding, so 0.06 seconds gives three frames and not a fourth.
  for (float t = 0; t < seconds - 1e-4f; t += 0.02f) h.Frame(0.02f);
}

std::vector<std::string> AudioClient::Posted() {
  std::vector<std::string> names;
  for (const auto& r : engine::AudioMiddleware::history()) names.push_back(r.eventName);
  return names;
}

void AudioClient::AddEvents(const std::vector<std::pair<std::string, float>>& events) {
  std::string json = R"({"events": {)";
  for (std::size_t i = 0; i < events.size(); ++i)
    json += (i ? "," : "") + ("\"" + events[i].first + "\": " + std::to_string(events[i].second));
  json += "}}";
  // Gives each call its own file name.
  static int counter = 0;
  const std::string path = (h.dataDir / ("test-events-" + std::to_string(++counter) + ".pck")).string();
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(path) << json;
  uint32_t id = 0;
  EXPECT_EQ(engine::AudioMiddleware::LoadFilePackage(path, id), engine::AudioResult::Success);
}

}  // namespace Corvane::Test
