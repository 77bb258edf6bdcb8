#pragma once

#include <memory>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Corvane::Auth::Fsm {

class FsmState;
class FsmSignal;

// What states and handlers see of the machine.
class IAuthSignalReceiver {
 public:
  virtual ~IAuthSignalReceiver() = default;
  // The state to become current when the running routine ends.
  virtual void Queue(std::shared_ptr<FsmState> state) = 0;
  virtual engine::RoutineHandle StartRoutine(engine::Routine routine) = 0;
  // The account machine's signal entry; other receivers drop signals.
  virtual void Receive(std::shared_ptr<FsmSignal>) {}
};

}  // namespace Corvane::Auth::Fsm
