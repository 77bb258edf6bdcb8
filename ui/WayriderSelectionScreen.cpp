/*
 * Registers the abstract screen type with the engine as a Behaviour.
 */
#include "ui/WayriderSelectionScreen.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::WayriderSelectionScreen, engine::Behaviour);
