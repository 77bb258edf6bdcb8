#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHost.h"

// Runs a routine that is advanced by hand rather than every frame. The routine
// yields nothing (co_yield nullptr) to wait for its owner's Step(), or a wait
// (a wait object or a nested routine) to go on by itself once it is over.
// The first step runs at construction.
//
// A routine that throws is dropped (every later Step() does nothing) and the
// exception is logged with the runner's tag.
class ManualCoroutineRunner {
 public:
  static constexpr const char* kDefaultTag = "ManualCoroutineRunner";

  // The short routines that resume the routine after a wait run on the
  // application object (CorvaneApp), so they survive scene changes. Without
  // an application object a wait cannot be resumed (an engine error line).
  explicit ManualCoroutineRunner(engine::Routine routine, std::string tag = kDefaultTag);
  // The same on another host.
  ManualCoroutineRunner(engine::Routine routine, const engine::Behaviour& host, std::string tag = kDefaultTag);
  ~ManualCoroutineRunner();
  ManualCoroutineRunner(const ManualCoroutineRunner&) = delete;
  ManualCoroutineRunner& operator=(const ManualCoroutineRunner&) = delete;

  void Step();

  // True while the routine has neither finished nor been dropped.
  bool running() const;

  struct State;

 private:
  std::shared_ptr<State> _state;
};
