#include "engine/routine/Routine.h"

#include <stdexcept>
#include <vector>

namespace engine {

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

namespace {
// Moves out the nested enumerator y holds (if any) and clears y.
EnumPtr TakeNested(Yield& y) {
  EnumPtr out;
  if (auto* e = std::get_if<EnumPtr>(&y)) out = std::move(*e);
  y = Yield{};
  return out;
}
}  // namespace

RoutineFrame::~RoutineFrame() {
  if (!h_) return;
  // The nested levels this frame alone owns die first, innermost first, each
  // with nothing left under it: a chain of any depth is released without
  // native recursion. Levels held elsewhere stay alive.
  std::vector<EnumPtr> chain;
  EnumPtr next = TakeNested(h_.promise().current);
  while (next) {
    auto* frame = dynamic_cast<RoutineFrame*>(next.get());
    if (!frame || !frame->h_ || next.use_count() > 1) {
      chain.push_back(std::move(next));
      break;
    }
    EnumPtr after = TakeNested(frame->h_.promise().current);
    chain.push_back(std::move(next));
    next = std::move(after);
  }
  while (!chain.empty()) chain.pop_back();
  h_.destroy();
}

bool RoutineFrame::MoveNext() {
  if (done_ || !h_) return false;
  if (running_) throw std::logic_error("a routine cannot step itself");
  // What the last step awaited is over (or abandoned): release it before
  // this frame goes on, so an abandoned nested level dies first.
  h_.promise().current = Yield{};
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

const Yield& RoutineFrame::Current() const { return h_ ? h_.promise().current : kNoYield; }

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

const Yield& Routine::Current() const { return f_ ? f_->Current() : kNoYield; }
bool Routine::done() const { return !f_ || f_->done(); }
bool Routine::faulted() const { return f_ && f_->faulted(); }
std::exception_ptr Routine::fault() const { return f_ ? f_->fault() : nullptr; }

}  // namespace engine
