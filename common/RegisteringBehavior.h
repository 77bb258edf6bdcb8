#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace Corvane::Util {

// A component that runs an initialisation routine before it reacts to being
// enabled and disabled: OnSelfEnabled and OnSelfDisabled are reported only
// once Init has ended, and an enable that came during the initialisation is
// reported when it ends.
class RegisteringBehavior : public engine::Behaviour {
 public:
  enum class State : int32_t { PreInit = 0, PreEnable = 1, Running = 2 };

  State startupState() const { return _startupState; }

 protected:
  // The initialisation; an empty routine for none.
  virtual engine::Routine Init() = 0;
  virtual void OnSelfEnabled() = 0;
  virtual void OnSelfDisabled() = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine StartRoutine();
  State _startupState = State::PreInit;
  // Kept so that a start interrupted by a disable goes on when re-enabled.
  engine::Routine _start;
};

BOOST_DESCRIBE_STRUCT(RegisteringBehavior, (engine::Behaviour), ())

}  // namespace Corvane::Util
