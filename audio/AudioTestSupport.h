#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/AssetLoader.h"
#include "audio/AudioPlayer.h"
#include "client/CorvaneApp.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioMiddleware.h"

namespace Corvane::Test {

// The client started against the harness gateway (content downloaded, audio
// packs loaded), with stored values and preference overrides set before its
// start. Frames are 20 ms of virtual time with a little real time each.
struct AudioClient {
  explicit AudioClient(const std::function<void()>& beforeStart = {}, const std::string& prefsOverride = "");
  bool RunUntil(const std::function<bool()>& pred);
  // Frames for `seconds` of virtual time.
  void Pass(float seconds);
  engine::Ref<AudioPlayer> Player() const {
    return h.App() ? h.App()->AudioPlayer : engine::Ref<AudioPlayer>();
  }
  engine::Ref<AssetLoader> Loader() const {
    return h.App() ? h.App()->AssetLoader : engine::Ref<AssetLoader>();
  }
  // The names posted so far (the audio layer's history), in order.
  static std::vector<std::string> Posted();
  static float Global(const std::string& parameter) {
    return engine::AudioMiddleware::GetRTPCValue(parameter).value_or(-1.0f);
  }
  // Adds events of the given lengths (seconds) to the audio layer.
  void AddEvents(const std::vector<std::pair<std::string, float>>& events);

  AppHarness h;
};

// Tests on one started client each, whose audio history starts empty.
class AudioClientTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::AudioMiddleware::ClearHistory(); }
  AudioClient c;
};

}  // namespace Corvane::Test
