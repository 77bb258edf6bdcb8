/*
 * Registers the application preferences as an engine type derived from PrefScriptableObject.
 */
#include "common/AppPreferences.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Tolvar::AppPreferences, Tolvar::PrefScriptableObject);

ENGINE_TYPE_INSTANTIATE(Tolvar::AppPreferences);
