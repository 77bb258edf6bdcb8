/*
 * Registers the localization key asset type with the engine's type registry.
 */
#include "common/ScriptableObjectLocKeyString.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::ScriptableObjectLocKeyString, engine::DataAsset);
