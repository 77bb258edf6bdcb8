#pragma once

#include <memory>

#include "Scripts/Auth/Fsm/AuthLog.h"
#include "Scripts/Auth/Fsm/FsmState.h"

namespace Corvane::Auth::Fsm {

// Makes the machine's states.
class FsmStateFactory {
 public:
  // A new T; when its Switch() hands over a state that is not a T, that is
  // traced and the new T is used.
  template <class T>
  std::shared_ptr<T> Generate() {
    auto state = std::make_shared<T>();
    if (dynamic_cast<T*>(state->Switch()) == nullptr) {
      AuthLog::Warn("Attempted to switch state, but received a state which cannot be cast to the type asked");
    }
    return state;
  }
};

}  // namespace Corvane::Auth::Fsm
