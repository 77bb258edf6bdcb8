#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "platform/executor/Executor.h"

namespace Corvane {

// A value computed by blocking work on the blocking pool of the process's
// executor, which a routine polls once a frame:
//
//   BackgroundValue<bool> same([path, hash] { return VerifyFile(path, hash); });
//   while (!same.Ended()) co_await engine::NextFrame{};
//   if (same.Refused()) co_return;  // the executor has shut down
//   if (same.Value()) ...
//
// Once the executor has shut down it refuses the work, or drops it unrun from
// its queue: the value then ends as refused, never as a wait for ever. The
// work and its captures are destroyed on whichever thread the executor lets
// them go: capture values only. What the work throws is kept, and Value()
// throws it again.
//
// Threads: one thread (the routine's) polls and reads.
template <class T>
class BackgroundValue {
 public:
  template <class F>
  explicit BackgroundValue(F work) : _shared(std::make_shared<Shared>()) {
    auto mark = std::make_shared<Mark>(_shared);
    // A refused post destroys the work here, and the mark ends it as refused.
    (void)platform::executor::Executor::Instance().Post([mark, work = std::move(work)]() mutable {
      mark->ran = true;
      try {
        mark->shared->value.emplace(work());
      } catch (...) {
        mark->shared->fault = std::current_exception();
      }
      mark->shared->ended.store(true, std::memory_order_release);
    });
  }

  // The work has ended, or the executor refused it.
  [[nodiscard]] bool Ended() const { return _shared->ended.load(std::memory_order_acquire); }
  // The executor had shut down: the work never ran (read once Ended()).
  [[nodiscard]] bool Refused() const { return _shared->refused; }
  // The work's value (once Ended() and not Refused()); rethrows its fault.
  T& Value() {
    if (_shared->fault) std::rethrow_exception(_shared->fault);
    return *_shared->value;
  }

 private:
  struct Shared {
    std::atomic<bool> ended{false};
    bool refused = false;
    std::optional<T> value;
    std::exception_ptr fault;
  };
  struct Mark {
    explicit Mark(std::shared_ptr<Shared> s) : shared(std::move(s)) {}
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;
    ~Mark() {
      if (ran) return;
      shared->refused = true;
      shared->ended.store(true, std::memory_order_release);
    }
    std::shared_ptr<Shared> shared;
    bool ran = false;
  };

  std::shared_ptr<Shared> _shared;
};

}  // namespace Corvane
