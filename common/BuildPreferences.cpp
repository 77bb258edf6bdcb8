/*
 * Registers BuildPreferences with the engine under its base, Tolvar::PrefScriptableObject.
 */
#include "common/BuildPreferences.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::BuildPreferences, Tolvar::PrefScriptableObject);
