/*
 * Registers Tolvar::AppPreferences with the engine as a type derived from
 * Tolvar::PrefScriptableObject.
 */
#include "app/AppPreferences.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Tolvar::AppPreferences, Tolvar::PrefScriptableObject);
