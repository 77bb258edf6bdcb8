#include "net/webmanager/WebCallAttempt.h"

#include <stdlib.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <semaphore>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "net/webmanager/WebCallRegistry.h"
#include "net/webmanager/WebHandlerResult.h"

namespace Tolvar::WebManager {

struct WebCallAttempt::State {
  State();
  ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  std::function<void()> work;
  std::atomic<bool> done{false};
  std::exception_ptr fault;
  std::thread thread;
};

namespace {

// Holds the running-call semaphore for one throttled exchange.
class RunningCallSlot {
 public:
  RunningCallSlot() { WebCall<>::RunningCallSemaphore().acquire(); }
  ~RunningCallSlot() { WebCall<>::RunningCallSemaphore().release(); }
  RunningCallSlot(const RunningCallSlot&) = delete;
  RunningCallSlot& operator=(const RunningCallSlot&) = delete;
};

// Every attempt thread of the process. A thread's last act is to mark its
// work ended under the mutex; only then may the main thread join it and free
// its state.
struct AttemptThreads {
  std::mutex mutex;
  std::condition_variable ended;
  // Threads whose work has not ended yet.
  std::size_t running = 0;
  // Dropped attempts: each keeps its thread and work until the thread ended.
  std::vector<std::unique_ptr<WebCallAttempt::State>> dropped;
  // Every attempt's state, dropped or not.
  std::unordered_set<WebCallAttempt::State*> states;
};

void AwaitAtExit(int status, void*);

// Never destroyed. The wait at exit runs before the destructors of what an
// attempt reads: those are made first here, so they are destroyed after it.
AttemptThreads& Threads() {
  static AttemptThreads* threads = [] {
    (void)WebCall<>::Transport();
    (void)WebCall<>::RunningCallSemaphore();
    (void)WebCall<>::DefaultCache();
    (void)WebHandlerResult::CachedContinue();
    auto* made = new AttemptThreads;
    ::on_exit(AwaitAtExit, nullptr);
    return made;
  }();
  return *threads;
}

bool WaitForRunning(std::chrono::milliseconds bound) {
  AttemptThreads& threads = Threads();
  std::unique_lock lock(threads.mutex);
  return threads.ended.wait_for(lock, bound, [&] { return threads.running == 0; });
}

// The process's end waits for the attempts still running and joins every
// ended thread, but lets no work go: destroying calls now could reach what
// exit has already destroyed. An exchange stuck past the wait ends the
// process at once, so that its thread never reads what the rest of exit
// destroys.
void AwaitAtExit(int status, void*) {
  const bool all = WaitForRunning(WebCallAttempt::kExitWait);
  {
    AttemptThreads& threads = Threads();
    std::lock_guard lock(threads.mutex);
    for (WebCallAttempt::State* state : threads.states) {
      if (state->done.load(std::memory_order_relaxed) && state->thread.joinable()) state->thread.join();
    }
  }
  if (all) return;
  std::fputs("web attempts still running at exit: the process ends without its cleanup\n", stderr);
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

WebCallAttempt::State::State() {
  AttemptThreads& threads = Threads();
  std::lock_guard lock(threads.mutex);
  threads.states.insert(this);
}

WebCallAttempt::State::~State() {
  AttemptThreads& threads = Threads();
  std::lock_guard lock(threads.mutex);
  threads.states.erase(this);
}

WebCallAttempt::WebCallAttempt(std::function<void()> work, bool throttle)
    : _state(std::make_unique<State>()) {
  ReleaseEnded();
  _state->work = std::move(work);
  AttemptThreads& threads = Threads();
  {
    std::lock_guard lock(threads.mutex);
    ++threads.running;
  }
  // The thread only borrows the state: the attempt, or the dropped list,
  // keeps it until the thread has been joined.
  _state->thread = std::thread([state = _state.get(), throttle] {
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
    AttemptThreads& all = Threads();
    std::lock_guard lock(all.mutex);
    state->done.store(true, std::memory_order_release);
    --all.running;
    all.ended.notify_all();
  });
}

WebCallAttempt::~WebCallAttempt() {
  if (Done()) {
    if (_state->thread.joinable()) _state->thread.join();
    // The work goes here, on the main thread.
    _state.reset();
  } else {
    AttemptThreads& threads = Threads();
    std::lock_guard lock(threads.mutex);
    threads.dropped.push_back(std::move(_state));
  }
  ReleaseEnded();
}

bool WebCallAttempt::Done() const { return _state->done.load(std::memory_order_acquire); }

std::exception_ptr WebCallAttempt::Fault() const { return _state->fault; }

std::size_t WebCallAttempt::ReleaseEnded() {
  std::vector<std::unique_ptr<State>> ended;
  std::size_t running = 0;
  {
    AttemptThreads& threads = Threads();
    std::lock_guard lock(threads.mutex);
    std::vector<std::unique_ptr<State>> still;
    for (auto& state : threads.dropped)
      (state->done.load(std::memory_order_relaxed) ? ended : still).push_back(std::move(state));
    threads.dropped = std::move(still);
    running = threads.dropped.size();
  }
  // Outside the lock: the work's destructors may drop further attempts.
  for (auto& state : ended) {
    if (state->thread.joinable()) state->thread.join();
    state.reset();
  }
  return running;
}

bool WebCallAttempt::AwaitRunning(std::chrono::milliseconds bound) {
  const bool all = WaitForRunning(bound);
  ReleaseEnded();
  return all;
}

}  // namespace Tolvar::WebManager
