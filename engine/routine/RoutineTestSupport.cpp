/*
 * Stands in for the frame loop in scheduler tests by moving the global Time fields and a virtual
 * real-time clock, then running the passes in frame order.
 */
#include "engine/routine/RoutineTestSupport.h"

#include <cctype>
#include <mutex>

#include "engine/Debug.h"
#include "engine/Time.h"

namespace engine::test {

FrameDriver::FrameDriver(Scheduler& s) : scheduler(s) {
  Time::Reset();
  Time::frameCount = 1;
  // The clock captures this driver, so the destructor must take it out again. The scheduler has to
  // outlive the driver.
  scheduler.SetRealtimeClock([this] { return real; });
}

FrameDriver::~FrameDriver() {
  scheduler.Reset();
  scheduler.SetRealtimeClock(nullptr);
  Time::timeScale = 1;
}

void FrameDriver::BeginFrame(float dt) {
  Time::frameCount += 1;
  // With timeScale 0.5, a dt of 0.1 moves scaled time by 0.05 and real time by 0.1.
  Time::deltaTime = dt * Time::timeScale;
  Time::time += Time::deltaTime;
  Time::unscaledDeltaTime = dt;
  Time::unscaledTime += dt;
  real += dt;
}

void FrameDriver::Frame(float dt, int fixedSteps) {
  BeginFrame(dt);
  for (int i = 0; i < fixedSteps; ++i) {
    Time::fixedTime += Time::fixedDeltaTime;
    scheduler.FixedStepPass();
  }
  scheduler.RoutinePass();
  scheduler.EndOfFramePass();
}

void FrameDriver::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}

void FrameDriver::AdvanceReal(double seconds) { real += seconds; }

RoutineHostPtr MakeHost(std::string name, bool activeAndEnabled) {
  auto h = std::make_shared<RoutineHost>();
  h->name = std::move(name);
  h->activeAndEnabled = activeAndEnabled;
  return h;
}

}  // namespace engine::test
