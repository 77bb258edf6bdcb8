#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/Object.h"

namespace engine {
class ConsoleRecorder;
class Engine;
class VirtualClock;
}  // namespace engine

namespace Corvane {
class CorvaneApp;
class UIPreferences;
}  // namespace Corvane

namespace Corvane::Test {

// An engine on a virtual clock in a scene of its own, with a temporary data
// folder for the preference store and the console recorded. Screen, quality,
// device and application values start from their defaults and are put back
// afterwards.
class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest();
  ~WidgetTest() override;

  void Frame(float dt = 0.02f);
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // An application object whose preferences hold the UI preferences, stepped
  // until its start routines are done; uiPrefs is its run-time copy.
  engine::Ref<CorvaneApp> StartApp();
  // The engine ends and a new one starts on the same data folder: a restart.
  void Restart();
  // Console lines of a kind, in order.
  std::vector<std::string> Lines(engine::LogType type) const;

  engine::VirtualClock& clock() const { return *_clock; }

  std::filesystem::path dataDir;
  engine::Ref<UIPreferences> uiPrefs;

 private:
  void Boot();
  std::shared_ptr<engine::VirtualClock> _clock;
  std::unique_ptr<engine::Engine> _engine;
  std::shared_ptr<engine::ConsoleRecorder> _console;
};

}  // namespace Corvane::Test
