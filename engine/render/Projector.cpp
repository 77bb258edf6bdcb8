/*
 * Registers Projector as an engine type whose base is Behaviour.
 */
#include "engine/render/Projector.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(engine::Projector, engine::Behaviour);
