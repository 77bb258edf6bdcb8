#include "net/webmanager/WebCallAttempt.h"

#include <atomic>
#include <semaphore>

#include "net/webmanager/WebCallRegistry.h"

namespace Tolvar::WebManager {

struct WebCallAttempt::State {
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

}  // namespace

WebCallAttempt::WebCallAttempt(std::function<void()> work, bool throttle)
    : _state(std::make_shared<State>()) {
  _thread = std::thread([state = _state, work = std::move(work), throttle] {
    try {
      if (throttle) {
        RunningCallSlot slot;
        work();
      } else {
        work();
      }
    } catch (...) {
      state->fault = std::current_exception();
    }
    state->done.store(true, std::memory_order_release);
  });
}

WebCallAttempt::~WebCallAttempt() {
  if (!_thread.joinable()) return;
  if (Done()) {
    _thread.join();
  } else {
    _thread.detach();
  }
}

bool WebCallAttempt::Done() const { return _state->done.load(std::memory_order_acquire); }

std::exception_ptr WebCallAttempt::Fault() const { return _state->fault; }

}  // namespace Tolvar::WebManager
