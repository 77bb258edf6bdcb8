/*
 * Registers Light as an engine type whose base is Behaviour.
 */
#include "engine/render/Light.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(engine::Light, engine::Behaviour);
