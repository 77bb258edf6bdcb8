/*
 * Registers the preferences class and its base with the engine's type system.
 */
#include "common/UIPreferences.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::UIPreferences, Tolvar::PrefScriptableObject);

ENGINE_TYPE_INSTANTIATE(Corvane::UIPreferences);
