#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/LogTestSupport.h"
#include "engine/Debug.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineHost.h"

namespace Corvane::Test {

// Steps frames on a virtual clock for the routine helpers' tests and records
// engine warnings. Nothing sleeps: each Step() is one frame of dt seconds of
// real time (dt times the time scale of game time).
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

  const engine::RoutineHostPtr& host() const { return host_; }
  // Real time of the virtual clock, in seconds.
  double Realtime() const;
  // Engine console lines written while the stepper lives.
  std::vector<std::string> Lines(engine::LogType type) const;
  std::vector<std::string> EngineWarnings() const;
  std::vector<std::string> EngineErrors() const;

 private:
  ConsoleCapture console_;
  engine::RoutineHostPtr host_;
};

}  // namespace Corvane::Test
