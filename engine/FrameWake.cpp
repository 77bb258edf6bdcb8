/*
 * Works out how long the main loop may sleep after a frame and sleeps on a condition variable that
 * Notify can signal from another thread. RestAfterFrame takes the smallest of the polled or
 * longest rest and the scheduler's deadlines, then calls Rest. The flag and the last event time
 * are read and written under one lock.
 */
#include "engine/FrameWake.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/routine/Scheduler.h"

namespace engine {

namespace {

using WakeClock = std::chrono::steady_clock;

struct FrameWakeState {
  std::mutex lock;
  std::condition_variable woken;
  bool notified = false;
  WakeClock::time_point lastEvent{};  // the last notification or input
};

// Never destroyed: worker threads may notify while the process ends.
FrameWakeState& WakeState() {
  static FrameWakeState* state = new FrameWakeState;
  return *state;
}

}  // namespace

void FrameWake::Notify() {
  FrameWakeState& s = WakeState();
  {
    std::lock_guard guard(s.lock);
    // The flag keeps a notification that comes before Rest starts to wait; the signal alone would
    // be lost.
    s.notified = true;
    s.lastEvent = WakeClock::now();
  }
  s.woken.notify_one();
}

std::chrono::microseconds FrameWake::PolledRest() {
  FrameWakeState& s = WakeState();
  std::lock_guard guard(s.lock);
  return WakeClock::now() - s.lastEvent < kBusySpan ? kPollRest : kIdlePollRest;
}

void FrameWake::Rest(std::chrono::microseconds rest) {
  FrameWakeState& s = WakeState();
  std::unique_lock guard(s.lock);
  s.woken.wait_for(guard, rest, [&s] { return s.notified; });
  s.notified = false;
}

void FrameWake::RestAfterFrame(const Engine& engine) {
  if (engine.virtualClock()) return;
  const InputDriver& input = InputDriver::Main();
  if (input.HasQueued() || !input.touches().empty() || input.anyKey()) {
    FrameWakeState& s = WakeState();
    std::lock_guard guard(s.lock);
    s.lastEvent = WakeClock::now();
    return;
  }
  const Scheduler::Pending pending = Scheduler::Main().PendingWaits();
  double seconds = std::chrono::duration<double>(pending.polled ? PolledRest() : kLongestRest).count();
  if (pending.realDeadline)
    seconds = std::min(seconds, *pending.realDeadline - Scheduler::Main().realtimeNow());
  // Scaled time left becomes real time by division: 0.01 s at a time scale of 2 is a rest of 0.005
  // s. At scale 0 the deadline comes no nearer, so it is left out.
  if (pending.scaledDeadline && Time::timeScale > 0.0f)
    seconds = std::min(seconds, double(*pending.scaledDeadline - Time::time) / Time::timeScale);
  if (seconds <= 0.0) return;
  Rest(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(seconds)));
}

}  // namespace engine
