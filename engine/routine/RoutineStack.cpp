#include "engine/routine/RoutineStack.h"

#include <utility>

#include "engine/routine/Routine.h"

namespace engine {

RoutineStack::RoutineStack(EnumPtr root) {
  if (root) levels_.push_back(std::move(root));
}

RoutineStack::Status RoutineStack::Step() {
  wait_ = nullptr;
  std::exception_ptr ex;  // raised by the level just popped, for its parent
  while (!levels_.empty()) {
    EnumPtr top = levels_.back();  // kept alive for the whole step
    if (ex) {
      auto* frame = dynamic_cast<RoutineFrame*>(top.get());
      if (!frame || frame->done()) {
        // Only a routine can receive an exception at its await; anything else
        // ends with it.
        levels_.pop_back();
        continue;
      }
      frame->SetPendingException(std::exchange(ex, nullptr));
    }
    bool more = false;
    try {
      more = top->MoveNext();
    } catch (...) {
      ex = std::current_exception();
      levels_.pop_back();
      continue;
    }
    if (halt_ && *halt_) {
      if (!more) levels_.pop_back();
      return Status::Halted;
    }
    if (!more) {
      levels_.pop_back();
      continue;
    }
    const Yield& y = top->Current();
    if (const auto* e = std::get_if<EnumPtr>(&y)) {
      if (*e) levels_.push_back(*e);
      continue;  // nested level (or nothing to wait on): step on in this call
    }
    wait_ = &y;
    return Status::Waiting;
  }
  if (ex) {
    fault_ = std::move(ex);
    return Status::Faulted;
  }
  return Status::Done;
}

void RoutineStack::Clear() {
  wait_ = nullptr;
  while (!levels_.empty()) levels_.pop_back();
}

}  // namespace engine
