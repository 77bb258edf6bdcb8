/*
 * Registers the holder of a card's symbol anchors with the engine.
 */
#include "cards/view/VisualComponents.h"

#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::VisualComponents, engine::Behaviour);
