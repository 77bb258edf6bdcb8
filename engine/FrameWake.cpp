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

struct FrameWakeState {
  std::mutex lock;
  std::condition_variable woken;
  bool notified = false;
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
    s.notified = true;
  }
  s.woken.notify_one();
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
  if (input.HasQueued() || !input.touches().empty() || input.anyKey()) return;
  const Scheduler::Pending pending = Scheduler::Main().PendingWaits();
  double seconds = std::chrono::duration<double>(pending.polled ? kPollRest : kLongestRest).count();
  if (pending.realDeadline)
    seconds = std::min(seconds, *pending.realDeadline - Scheduler::Main().realtimeNow());
  if (pending.scaledDeadline && Time::timeScale > 0.0f)
    seconds = std::min(seconds, double(*pending.scaledDeadline - Time::time) / Time::timeScale);
  if (seconds <= 0.0) return;
  Rest(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(seconds)));
}

}  // namespace engine
