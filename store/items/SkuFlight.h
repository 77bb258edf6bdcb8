#pragma once

#include "engine/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"

namespace Corvane {

// Moves the transform from where it is to target over seconds of scaled game
// time, each axis eased by its curve (evaluated at the progress 0 to 1, a
// curve without keys moving linearly), while its local scale shrinks
// linearly to zero. Ends at the target with scale zero; a transform that goes
// away ends the move.
engine::Routine FlyAndShrink(engine::Ref<engine::Transform> item, engine::Vector3 target,
                             engine::AnimationCurve x, engine::AnimationCurve y, engine::AnimationCurve z,
                             float seconds);
// The same move with the local scale going linearly to targetScale.
engine::Routine FlyAndScale(engine::Ref<engine::Transform> item, engine::Vector3 target,
                            engine::Vector3 targetScale, engine::AnimationCurve x, engine::AnimationCurve y,
                            engine::AnimationCurve z, float seconds);

}  // namespace Corvane
