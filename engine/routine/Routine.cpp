#include "engine/routine/Routine.h"

#include <stdexcept>

namespace engine {

namespace {
const Yield kNothing{};
}

void RoutineAwait::await_resume() const {
  if (promise && promise->pending) {
    std::exception_ptr e = std::exchange(promise->pending, nullptr);
    std::rethrow_exception(e);
  }
}

Routine RoutinePromise::get_return_object() {
  auto h = std::coroutine_handle<RoutinePromise>::from_promise(*this);
  auto f = std::make_shared<RoutineFrame>(h);
  frame = f.get();
  return Routine(std::move(f));
}

RoutineFrame::~RoutineFrame() {
  if (!h_) return;
  // Release what this frame awaits first, so nested levels die before the
  // locals of this one (innermost first).
  h_.promise().current = Yield{};
  h_.destroy();
}

bool RoutineFrame::MoveNext() {
  if (done_ || !h_) return false;
  if (running_) throw std::logic_error("a routine cannot step itself");
  running_ = true;
  h_.resume();
  running_ = false;
  RoutinePromise& p = h_.promise();
  p.pending = nullptr;
  if (!h_.done()) return true;
  done_ = true;
  p.current = Yield{};
  if (p.fault) {
    faulted_ = true;
    fault_ = std::exchange(p.fault, nullptr);
    std::rethrow_exception(fault_);
  }
  return false;
}

const Yield& RoutineFrame::Current() const { return h_ ? h_.promise().current : kNothing; }

void RoutineFrame::SetPendingException(std::exception_ptr e) {
  if (h_ && !done_) h_.promise().pending = std::move(e);
}

bool RoutineFrame::Claim() {
  if (claimed_) return false;
  claimed_ = true;
  return true;
}

bool Routine::MoveNext() {
  if (!f_) return false;
  std::shared_ptr<RoutineFrame> keep = f_;  // the step may drop this object's frame
  return keep->MoveNext();
}

const Yield& Routine::Current() const { return f_ ? f_->Current() : kNothing; }
bool Routine::done() const { return !f_ || f_->done(); }
bool Routine::faulted() const { return f_ && f_->faulted(); }
std::exception_ptr Routine::fault() const { return f_ ? f_->fault() : nullptr; }

}  // namespace engine
