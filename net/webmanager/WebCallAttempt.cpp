#include "net/webmanager/WebCallAttempt.h"

#include <stdlib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <semaphore>
#include <utility>
#include <vector>

#include "net/webmanager/WebCallRegistry.h"
#include "net/webmanager/WebHandlerResult.h"
#include "platform/executor/Executor.h"

namespace Tolvar::WebManager {

struct WebCallAttempt::State {
  std::function<void()> work;
  std::atomic<bool> done{false};
  bool refused = false;
  std::exception_ptr fault;
};

namespace {

using platform::executor::Executor;

// Holds the running-call semaphore for one throttled exchange.
class RunningCallSlot {
 public:
  RunningCallSlot() { WebCall<>::RunningCallSemaphore().acquire(); }
  ~RunningCallSlot() { WebCall<>::RunningCallSemaphore().release(); }
  RunningCallSlot(const RunningCallSlot&) = delete;
  RunningCallSlot& operator=(const RunningCallSlot&) = delete;
};

// The attempts of the process. An attempt's last act on its state is to
// mark it done under the mutex; only then may the main thread free it.
struct AttemptStates {
  std::mutex mutex;
  std::condition_variable ended;
  // Attempts whose work has not ended yet.
  std::size_t running = 0;
  // Dropped attempts: each keeps its work until it ended.
  std::vector<std::unique_ptr<WebCallAttempt::State>> dropped;
};

void ShutdownAtExit(int status, void*) { platform::executor::ShutdownOrEndProcess(status); }

// Never destroyed. What an attempt reads is made first here, and the
// executor's shutdown is then registered to run at the process's end, so it
// waits for the attempts still running before those are destroyed, whoever
// made the executor first (its own exit hook may run after them).
AttemptStates& States() {
  static AttemptStates* states = [] {
    (void)WebCall<>::Transport();
    (void)WebCall<>::RunningCallSemaphore();
    (void)WebCall<>::DefaultCache();
    (void)WebHandlerResult::CachedContinue();
    (void)Executor::Instance();
    auto* made = new AttemptStates;
    ::on_exit(ShutdownAtExit, nullptr);
    return made;
  }();
  return *states;
}

void MarkEnded(WebCallAttempt::State& state) {
  AttemptStates& states = States();
  std::lock_guard lock(states.mutex);
  state.done.store(true, std::memory_order_release);
  --states.running;
  states.ended.notify_all();
}

// Travels with the posted work: when the executor destroys the work unrun
// (refused, or dropped from its queue at shutdown), the attempt ends as
// refused on the thread that destroys it.
struct UnrunMark {
  explicit UnrunMark(WebCallAttempt::State* s) : state(s) {}
  UnrunMark(const UnrunMark&) = delete;
  UnrunMark& operator=(const UnrunMark&) = delete;
  ~UnrunMark() {
    if (ran) return;
    state->refused = true;
    MarkEnded(*state);
  }
  WebCallAttempt::State* state;
  bool ran = false;  // the pool's thread alone writes and reads it once it ran
};

bool WaitForRunning(std::chrono::milliseconds bound) {
  AttemptStates& states = States();
  std::unique_lock lock(states.mutex);
  return states.ended.wait_for(lock, bound, [&] { return states.running == 0; });
}

}  // namespace

WebCallAttempt::WebCallAttempt(std::function<void()> work, bool throttle)
    : _state(std::make_unique<State>()) {
  ReleaseEnded();
  _state->work = std::move(work);
  AttemptStates& states = States();
  {
    std::lock_guard lock(states.mutex);
    ++states.running;
  }
  // The pool only borrows the state: the attempt, or the dropped list, keeps
  // it until it is done. A refused post has marked it done by now.
  auto mark = std::make_shared<UnrunMark>(_state.get());
  (void)Executor::Instance().Post([mark, throttle] {
    mark->ran = true;
    State* state = mark->state;
    try {
      if (throttle) {
        RunningCallSlot slot;
        state->work();
      } else {
        state->work();
      }
    } catch (...) {
      state->fault = std::current_exception();
    }
    MarkEnded(*state);
  });
}

WebCallAttempt::~WebCallAttempt() {
  if (Done()) {
    // The work goes here, on the main thread.
    _state.reset();
  } else {
    AttemptStates& states = States();
    std::lock_guard lock(states.mutex);
    states.dropped.push_back(std::move(_state));
  }
  ReleaseEnded();
}

bool WebCallAttempt::Done() const { return _state->done.load(std::memory_order_acquire); }

bool WebCallAttempt::Refused() const { return _state->refused; }

std::exception_ptr WebCallAttempt::Fault() const { return _state->fault; }

std::size_t WebCallAttempt::ReleaseEnded() {
  std::vector<std::unique_ptr<State>> ended;
  std::size_t running = 0;
  {
    AttemptStates& states = States();
    std::lock_guard lock(states.mutex);
    std::vector<std::unique_ptr<State>> still;
    for (auto& state : states.dropped)
      (state->done.load(std::memory_order_relaxed) ? ended : still).push_back(std::move(state));
    states.dropped = std::move(still);
    running = states.dropped.size();
  }
  // Outside the lock: the work's destructors may drop further attempts.
  ended.clear();
  return running;
}

std::size_t WebCallAttempt::Running() {
  AttemptStates& states = States();
  std::lock_guard lock(states.mutex);
  return states.running;
}

bool WebCallAttempt::AwaitRunning(std::chrono::milliseconds bound) {
  const bool all = WaitForRunning(bound);
  ReleaseEnded();
  return all;
}

}  // namespace Tolvar::WebManager
