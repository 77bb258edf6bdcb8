#include "net/webmanager/WebCallAttempt.h"

#include <atomic>
#include <mutex>
#include <semaphore>
#include <utility>
#include <vector>

#include "net/webmanager/WebCallRegistry.h"

namespace Tolvar::WebManager {

struct WebCallAttempt::State {
  std::function<void()> work;
  std::atomic<bool> done{false};
  std::exception_ptr fault;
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

// The states of dropped attempts whose (detached) threads may still run:
// each outlives its thread, which touches it last when it marks it done.
struct DroppedList {
  std::mutex mutex;
  std::vector<std::unique_ptr<WebCallAttempt::State>> items;
};

// Never destroyed: at exit, attempts still running keep their state.
DroppedList& DroppedAttempts() {
  static DroppedList* list = new DroppedList;
  return *list;
}

}  // namespace

WebCallAttempt::WebCallAttempt(std::function<void()> work, bool throttle)
    : _state(std::make_unique<State>()) {
  ReleaseEnded();
  _state->work = std::move(work);
  // The thread only borrows the state: whoever holds the attempt (or the
  // dropped list) keeps it until the thread has ended.
  _thread = std::thread([state = _state.get(), throttle] {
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
    state->done.store(true, std::memory_order_release);
  });
}

WebCallAttempt::~WebCallAttempt() {
  if (_thread.joinable()) {
    if (Done()) {
      _thread.join();
    } else {
      _thread.detach();
      DroppedList& dropped = DroppedAttempts();
      std::lock_guard lock(dropped.mutex);
      dropped.items.push_back(std::move(_state));
    }
  }
  // The work goes here, on the dropping thread, when it has ended.
  _state.reset();
  ReleaseEnded();
}

bool WebCallAttempt::Done() const { return _state->done.load(std::memory_order_acquire); }

std::exception_ptr WebCallAttempt::Fault() const { return _state->fault; }

std::size_t WebCallAttempt::ReleaseEnded() {
  std::vector<std::unique_ptr<State>> ended;
  std::size_t running = 0;
  {
    DroppedList& dropped = DroppedAttempts();
    std::lock_guard lock(dropped.mutex);
    std::vector<std::unique_ptr<State>> still;
    for (auto& state : dropped.items)
      (state->done.load(std::memory_order_acquire) ? ended : still).push_back(std::move(state));
    dropped.items = std::move(still);
    running = dropped.items.size();
  }
  // Outside the lock: the work's destructors may drop further attempts.
  ended.clear();
  return running;
}

}  // namespace Tolvar::WebManager
