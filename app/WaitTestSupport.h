#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/LogCaptureTestSupport.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Corvane::Test {

// A behaviour that only hosts routines.
class RoutineHostBehaviour : public engine::Behaviour {
 public:
  RoutineHostBehaviour() = default;
};

// An engine on a virtual clock for the routine helpers' tests, with one host
// behaviour, recording the engine console. Nothing sleeps: each Step() is one
// frame of dt seconds of real time (dt times the time scale of game time).
class FrameStepper {
 public:
  FrameStepper();
  ~FrameStepper();
  FrameStepper(const FrameStepper&) = delete;
  FrameStepper& operator=(const FrameStepper&) = delete;

  engine::RoutineHandle Start(engine::Routine r);
  void Step(float dt = 0.1f);
  void Steps(int n, float dt = 0.1f);
  // Steps until the frame counter reads `frame`.
  void RunUntilFrame(int frame);

  engine::Behaviour& host() const { return *_host; }
  engine::Engine& engine() { return *_engine; }
  // Engine console lines written while the stepper lives.
  std::vector<std::string> Lines(engine::LogType type) const;
  std::vector<std::string> EngineWarnings() const;
  std::vector<std::string> EngineErrors() const;

 private:
  LogCapture _console{LogCapture::Logger::Keep};
  std::unique_ptr<engine::Engine> _engine;
  engine::Ref<RoutineHostBehaviour> _host;
};

}  // namespace Corvane::Test
