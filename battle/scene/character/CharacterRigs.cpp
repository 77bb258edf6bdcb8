/*
 * Stores when each look curve ends, 0 without keys; run it again after changing keys.
 */
#include "battle/scene/character/CharacterRigs.h"

namespace Corvane {

void LookAtCurveDef::Initialize() {
  HeadCurveTime = HeadMovement.keys().empty() ? 0.0f : HeadMovement.keys().back().time;
  EyeCurveTime = EyeMovement.keys().empty() ? 0.0f : EyeMovement.keys().back().time;
}

}  // namespace Corvane
