/*
 * Registers OutroPreferences with the engine's type system under its preference base class.
 */
#include "ui/OutroPreferences.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::OutroPreferences, Tolvar::PrefScriptableObject);
