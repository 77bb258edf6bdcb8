#pragma once

#include <exception>
#include <vector>

#include "engine/routine/Enumerator.h"

namespace engine {

// Steps an enumerator and the nested enumerators it yields, iteratively (no
// native recursion, any depth). Used by the scheduler for every run and by
// drivers that step routines by hand.
class RoutineStack {
 public:
  enum class Status { Waiting, Done, Faulted, Halted };

  RoutineStack() = default;
  explicit RoutineStack(EnumPtr root);
  ~RoutineStack() { Clear(); }
  RoutineStack(RoutineStack&&) = default;
  RoutineStack& operator=(RoutineStack&&) = default;
  RoutineStack(const RoutineStack&) = delete;
  RoutineStack& operator=(const RoutineStack&) = delete;

  // Steps the top level; pushes nested enumerators and steps them in the same
  // call; pops ended levels and resumes their parent. Returns Waiting at the
  // first yield that is not a nested enumerator (wait() holds it), Done when
  // the root ended, Faulted when an exception left the root (fault() holds
  // it). An exception leaving a nested routine is rethrown into its parent
  // at its await. When the halt flag (SetHalt) is raised by a step, Step()
  // returns Halted right after that step.
  Status Step();

  // A flag the stack reads after every step of a level (nullptr: none).
  void SetHalt(const bool* flag) { halt_ = flag; }

  // The yield the stack stopped at (valid after Step() answered Waiting).
  const Yield& wait() const { return *wait_; }
  std::exception_ptr fault() const { return fault_; }
  bool empty() const { return levels_.empty(); }
  // Levels, root first, innermost last.
  const std::vector<EnumPtr>& levels() const { return levels_; }

  // Releases every level, innermost first.
  void Clear();

 private:
  std::vector<EnumPtr> levels_;
  const Yield* wait_ = nullptr;
  std::exception_ptr fault_;
  const bool* halt_ = nullptr;
};

}  // namespace engine
