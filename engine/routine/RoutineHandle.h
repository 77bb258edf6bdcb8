#pragma once

#include <memory>

namespace engine {

namespace detail {
struct Run;
}

// Handle of a routine started on the scheduler. Copies share one run. An empty
// handle (returned when a start is refused) is neither running nor done, and a
// routine awaiting it continues at once.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  // True from the start (or Prepare) until the routine ends or is stopped.
  bool running() const;
  // True once the routine has ended, by finishing, faulting or being stopped.
  bool done() const;
  // True when the routine ended with an exception.
  bool faulted() const;
  // True when the routine was stopped before it finished.
  bool stopped() const;

  // Stops the routine where it is. Waiters on this handle resume.
  void Stop();
  // Runs the first step of a routine made with Scheduler::Prepare; does
  // nothing for a routine that already ran its first step or has ended.
  void Run();

  explicit operator bool() const { return run_ != nullptr; }
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
    return a.run_ == b.run_;
  }

 private:
  friend class Scheduler;
  explicit RoutineHandle(std::shared_ptr<detail::Run> run) : run_(std::move(run)) {}
  std::shared_ptr<detail::Run> run_;
};

}  // namespace engine
