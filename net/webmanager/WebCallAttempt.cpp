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
    : state_(std::make_shared<State>()) {
  thread_ = std::thread([state = state_, work = std::move(work), throttle] {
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
  if (!thread_.joinable()) return;
  if (Done()) {
    thread_.join();
  } else {
    thread_.detach();
  }
}

bool WebCallAttempt::Done() const { return state_->done.load(std::memory_order_acquire); }

std::exception_ptr WebCallAttempt::Fault() const { return state_->fault; }

}  // namespace Tolvar::WebManager
