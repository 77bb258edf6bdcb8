/*
 * Registers the keyword line component with the engine as a behaviour.
 */
#include "cards/view/InspectKeywordItem.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::InspectKeywordItem, engine::Behaviour);
