/*
 * Runs an engine on a virtual clock, so that a test decides how far time moves in each frame. The
 * constructor sets up clock, engine and host; Start puts routines on that host, the stepping calls
 * drive them, and the console capture supplies the logged lines.
 */
#include "app/WaitTestSupport.h"

#include "engine/Clock.h"
#include "engine/ComponentOps.h"
#include "engine/Time.h"
#include "engine/routine/Scheduler.h"

namespace Corvane::Test {

FrameStepper::FrameStepper() {
  engine::EngineConfig config;
  config.clock = std::make_shared<engine::VirtualClock>();
  _engine = std::make_unique<engine::Engine>(std::move(config));
  // Real-time waits read the engine clock.
  engine::Scheduler::Main().SetRealtimeClock([] { return engine::Time::realtimeSinceStartup(); });
  _host = engine::GameObject::Create("TestHost")->AddComponent<RoutineHostBehaviour>();
  // Frame 1 is the first frame tests see.
  _engine->StepFrame(0.0f);
}

FrameStepper::~FrameStepper() {
  // The main scheduler is shared, so the clock set by the constructor is taken out again, once the
  // engine is gone.
  _engine.reset();
  engine::Scheduler::Main().SetRealtimeClock(nullptr);
}

engine::RoutineHandle FrameStepper::Start(engine::Routine r) { return _host->StartCoroutine(std::move(r)); }

void FrameStepper::Step(float dt) { _engine->StepFrame(dt); }

void FrameStepper::Steps(int n, float dt) {
  for (int i = 0; i < n; ++i) Step(dt);
}

void FrameStepper::RunUntilFrame(int frame) {
  while (engine::Time::frameCount < frame) Step();
}

std::vector<std::string> FrameStepper::Lines(engine::LogType type) const { return _console.Console(type); }

std::vector<std::string> FrameStepper::EngineWarnings() const { return Lines(engine::LogType::Warning); }

std::vector<std::string> FrameStepper::EngineErrors() const {
  // Exceptions are appended after the errors, so the result is not in the order of writing.
  auto out = Lines(engine::LogType::Error);
  for (auto& e : Lines(engine::LogType::Exception)) out.push_back(e);
  return out;
}

}  // namespace Corvane::Test
