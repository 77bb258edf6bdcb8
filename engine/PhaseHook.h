#pragma once

#include <memory>

#include "engine/Event.h"

namespace engine {

class Engine;

// Runs a function in one phase of every frame of the current engine, for a
// module that keeps its own state (no edit of the frame loop). Attach() is
// cheap and may be called on every use: it subscribes to the current engine
// once, and again when that engine has gone and another has come (the
// handler holds a token that dies with the engine's event). Main thread only.
class PhaseHook {
 public:
  using Phase = Event<> Engine::*;
  PhaseHook(Phase phase, void (*run)()) : phase_(phase), run_(run) {}
  PhaseHook(const PhaseHook&) = delete;
  PhaseHook& operator=(const PhaseHook&) = delete;

  // False when there is no engine.
  bool Attach();
  void Detach();

 private:
  Phase phase_;
  void (*run_)();
  Engine* engine_ = nullptr;
  EventToken token_;
  std::weak_ptr<int> alive_;
};

}  // namespace engine
