#pragma once

#include <any>
#include <functional>
#include <memory>
#include <variant>

#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Waits.h"

namespace engine {

class Enumerator;
using EnumPtr = std::shared_ptr<Enumerator>;

// What a routine (or any enumerator) last yielded:
// - std::monostate: nothing (a plain "wait one frame"; hand-stepping drivers
//   read it as "idle until stepped"),
// - an engine wait (NextFrame ... FixedStep),
// - the handle of a started routine,
// - a nested enumerator (a nested routine or a custom wait), stepped inline,
// - any other value (std::any): waits one frame, visible to hand steppers.
using Yield = std::variant<std::monostate, NextFrame, Seconds, RealtimeSeconds, Frames, EndOfFrame, FixedStep,
                           RoutineHandle, EnumPtr, std::any>;

// The empty yield: what a level reports as current when it yielded nothing.
inline const Yield kNoYield{};

// The step/current protocol shared by routines, custom waits and anything a
// routine can run as a nested level.
class Enumerator {
 public:
  virtual ~Enumerator() = default;
  // Runs one step; false once the enumerator has ended. May throw.
  virtual bool MoveNext() = 0;
  // What the last step yielded.
  virtual const Yield& Current() const = 0;
};

// A custom wait: polled once per frame (and once at the moment it is
// awaited) until keepWaiting() answers false. Derive from it for waits that
// live outside the routine module (operations, requests, callbacks).
class KeepWaiting : public Enumerator {
 public:
  virtual bool keepWaiting() = 0;
  bool MoveNext() final { return keepWaiting(); }
  const Yield& Current() const final;
};

// Waits until pred() is true / while pred() is true. The predicate is copied
// into the wait and evaluated at once, then once per frame. A lambda that
// captures by value must be made outside the co_await expression (see the
// compiler note in Routine.h).
EnumPtr Until(std::function<bool()> pred);
EnumPtr While(std::function<bool()> pred);

// True when e is a routine (as opposed to a custom wait or other enumerator).
bool IsRoutine(const Enumerator& e);
bool IsRoutine(const EnumPtr& e);

// The nested enumerator held by y, or nullptr when y is anything else.
const EnumPtr* NestedOf(const Yield& y);

}  // namespace engine
