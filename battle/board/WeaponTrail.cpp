/*
 * Registers the weapon trail type with the engine as a behaviour.
 */
#include "battle/board/WeaponTrail.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::WeaponTrail, engine::Behaviour);
