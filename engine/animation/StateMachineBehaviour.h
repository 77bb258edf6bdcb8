#pragma once

#include <cstdint>

#include "engine/DataAsset.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

// Code attached to a state of a controller, told when an Animator enters the
// state, at each update while it plays it (also while it blends out), and
// when it leaves it. Each Animator gets its own copy of the controller's
// behaviours (their described fields copied), so fields are per animator.
// Calls come from the animator's update, after that update's state changes.
//
// A behaviour class is registered (ENGINE_TYPE) so that controller data can
// name it: {"type": "SetFlagOnEnter", "fields": {...}}.
class StateMachineBehaviour : public DataAsset {
 public:
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                            int32_t /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                             int32_t /*layerIndex*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                           int32_t /*layerIndex*/) {}

 protected:
  StateMachineBehaviour() = default;
};

BOOST_DESCRIBE_STRUCT(StateMachineBehaviour, (DataAsset), ())

}  // namespace engine
