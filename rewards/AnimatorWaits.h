#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
}

namespace Corvane {

// Waits of the reward screens on their animators. A screen must never hang
// on a template whose animator is missing or lacks the state: then these
// waits end at once (with a warning line for a missing state).

// True when the animator can reach the state on the layer.
bool CanReachState(const engine::Ref<engine::Animator>& animator, const std::string& state,
                   int32_t layer = 0);
// Until the animator's current state on the layer is `state`.
engine::Routine WaitForState(engine::Ref<engine::Animator> animator, std::string state, int32_t layer = 0);
// Until it is `state` and that state has played to its end (normalised time
// over speed above 1).
engine::Routine WaitForStateEnd(engine::Ref<engine::Animator> animator, std::string state, int32_t layer = 0);
// Fires a trigger after resetting it, when there is an animator.
void FireTrigger(const engine::Ref<engine::Animator>& animator, const char* trigger);

}  // namespace Corvane
