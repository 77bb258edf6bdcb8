/*
 * Registers ProxyPawn with the engine as a kind of Behaviour.
 */
#include "battle/board/ProxyPawn.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::ProxyPawn, engine::Behaviour);
