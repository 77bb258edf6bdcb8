/*
 * Keeps the one clock that the engine reads real time from, and implements the steady-clock
 * version of it.
 */
#include "engine/Clock.h"

#include <mutex>
#include <thread>

#include "engine/Time.h"

namespace engine {

namespace {
std::mutex gClockMutex;
// Callers hold gClockMutex, since the returned reference is read or replaced in place.
std::shared_ptr<Clock>& CurrentClock() {
  static std::shared_ptr<Clock> c = std::make_shared<RealClock>();
  return c;
}
}  // namespace

std::shared_ptr<Clock> Clock::Current() {
  std::lock_guard lock(gClockMutex);
  return CurrentClock();
}

void Clock::SetCurrent(std::shared_ptr<Clock> clock) {
  std::lock_guard lock(gClockMutex);
  // Null brings back a real clock, newly started, so its time begins again near 0.
  CurrentClock() = clock ? std::move(clock) : std::make_shared<RealClock>();
}

double RealClock::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void RealClock::SleepUntil(double t) {
  const double wait = t - Now();
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

double Time::realtimeSinceStartup() { return Clock::Current()->Now(); }

}  // namespace engine
