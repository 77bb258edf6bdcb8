/*
 * Registers the character asset type with the engine as a DataAsset.
 */
#include "battle/scene/character/CharacterID.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::CharacterID, engine::DataAsset);
