/*
 * Registers the tutorial controller's interface with the engine as a behaviour.
 */
#include "battle/link/BattleTutorial.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::BattleTutorial, engine::Behaviour);
