/*
 * Registers the event asset type with its DataAsset base.
 */
#include "app/CharacterEventID.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::CharacterEventID, engine::DataAsset);
