#pragma once

#include "engine/LogCaptureTestSupport.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/routine/RoutineHost.h"
#include "engine/routine/Scheduler.h"

namespace engine::test {

// Drives the routine passes by hand on a virtual clock: each Frame() advances
// frameCount by one, scaled time by dt * timeScale and real time by dt.
class FrameDriver {
 public:
  explicit FrameDriver(Scheduler& s);
  ~FrameDriver();
  // One frame: clock, then the fixed steps (fixedSteps of them), the routine
  // pass and the end-of-frame pass.
  void Frame(float dt = 0.1f, int fixedSteps = 0);
  void Frames(int n, float dt = 0.1f);
  // Moves real time on without a frame (as when the application is in the background).
  void AdvanceReal(double seconds);
  // Clock fields only, no passes.
  void BeginFrame(float dt = 0.1f);

  Scheduler& scheduler;
  double real = 0.0;  // the virtual real-time clock
};

RoutineHostPtr MakeHost(std::string name, bool activeAndEnabled = true);

}  // namespace engine::test
