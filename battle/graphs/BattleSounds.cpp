/*
 * Registers BattleSounds with the engine as a kind of Behaviour.
 */
#include "battle/graphs/BattleSounds.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::BattleSounds, engine::Behaviour);
