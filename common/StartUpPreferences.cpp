/*
 * Registers the start-up preferences type with the engine under its base.
 */
#include "common/StartUpPreferences.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::StartUpPreferences, Tolvar::PrefScriptableObject);
