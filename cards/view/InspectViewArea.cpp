/*
 * Registers the scrolling tooltip list's component type with the engine.
 */
#include "cards/view/InspectViewArea.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::InspectViewArea, engine::Behaviour);
