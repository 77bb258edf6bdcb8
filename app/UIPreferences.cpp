/*
 * Registers UIPreferences with the engine's type system, paired with PrefScriptableObject.
 */
#include "app/UIPreferences.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::UIPreferences, Tolvar::PrefScriptableObject);
