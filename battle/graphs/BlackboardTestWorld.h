#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/Log.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "platform/graph/Blackboard.h"

namespace Corvane::Test {

// Test support shared by the graph and battle-state tests: an engine on a
// virtual clock for the scene objects that carry blackboards, with the
// logger's assertion lines recorded while it lives. Frames are stepped by the
// test. Header-only, since each folder's test executable links only its own
// support sources.
class BlackboardTestWorld {
 public:
  BlackboardTestWorld() {
    Tolvar::Log::ResetForTesting();
    Tolvar::Log::RegisterCallback(Tolvar::Log::LogCallback(
        this, [this](Tolvar::Log::Level level, const std::string&, const std::string& message) {
          if (level == Tolvar::Log::Level::Assertion) _assertions.push_back(message);
        }));
    Tolvar::Log::Initialize(std::this_thread::get_id());
    engine::EngineConfig config;
    config.clock = std::make_shared<engine::VirtualClock>();
    _engine = std::make_unique<engine::Engine>(std::move(config));
    _engine->StepFrame(0.0f);
  }
  ~BlackboardTestWorld() {
    _engine.reset();
    Tolvar::Log::ResetForTesting();
  }
  BlackboardTestWorld(const BlackboardTestWorld&) = delete;
  BlackboardTestWorld& operator=(const BlackboardTestWorld&) = delete;

  void Frame() { _engine->StepFrame(0.02f); }
  // A new object carrying a blackboard.
  platform::graph::Blackboard& NewBlackboard() {
    return *engine::GameObject::Create("Board")->AddComponent<platform::graph::Blackboard>();
  }
  // The assertion lines logged since the world was made (or cleared).
  const std::vector<std::string>& assertions() const { return _assertions; }
  void ClearAssertions() { _assertions.clear(); }

 private:
  std::unique_ptr<engine::Engine> _engine;
  std::vector<std::string> _assertions;
};

}  // namespace Corvane::Test
