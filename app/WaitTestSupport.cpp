#include "app/WaitTestSupport.h"

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/routine/Scheduler.h"

namespace Corvane::Test {

namespace {
double gReal = 0;
}

FrameStepper::FrameStepper()
    : host_(std::make_shared<engine::RoutineHost>()) {
  host_->name = "TestHost";
  host_->activeAndEnabled = true;
  engine::Scheduler::Main().Reset();
  engine::Time::time = 0;
  engine::Time::timeScale = 1;
  engine::Time::frameCount = 1;
  gReal = 0;
  engine::Scheduler::Main().SetRealtimeClock([] { return gReal; });
}

FrameStepper::~FrameStepper() {
  engine::Scheduler::Main().Reset();
  engine::Scheduler::Main().SetRealtimeClock(nullptr);
  engine::Time::timeScale = 1;
}

engine::RoutineHandle FrameStepper::Start(engine::Routine r) { return engine::Scheduler::Main().Start(host_, std::move(r)); }

void FrameStepper::Step(float dt) {
  engine::Time::frameCount += 1;
  engine::Time::deltaTime = dt * engine::Time::timeScale;
  engine::Time::time += engine::Time::deltaTime;
  engine::Time::unscaledDeltaTime = dt;
  engine::Time::unscaledTime += dt;
  gReal += dt;
  engine::Scheduler::Main().RoutinePass();
  engine::Scheduler::Main().EndOfFramePass();
}

void FrameStepper::Steps(int n, float dt) {
  for (int i = 0; i < n; ++i) Step(dt);
}

void FrameStepper::RunUntilFrame(int frame) {
  while (engine::Time::frameCount < frame) Step();
}

double FrameStepper::Realtime() const { return gReal; }

std::vector<std::string> FrameStepper::Lines(engine::LogType type) const { return console_.Lines(type); }

std::vector<std::string> FrameStepper::EngineWarnings() const { return Lines(engine::LogType::Warning); }

std::vector<std::string> FrameStepper::EngineErrors() const {
  auto out = Lines(engine::LogType::Error);
  for (auto& e : Lines(engine::LogType::Exception)) out.push_back(e);
  return out;
}

}  // namespace Corvane::Test
