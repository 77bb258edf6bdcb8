/*
 * Registers the banner component, whose behaviour is inline in its class.
 */
#include "collection/CollectionBanner.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::CollectionBanner, engine::Behaviour);
