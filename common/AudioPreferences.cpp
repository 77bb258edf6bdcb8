/*
 * Registers the audio preferences as an engine type derived from PrefScriptableObject.
 */
#include "common/AudioPreferences.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::AudioPreferences, Tolvar::PrefScriptableObject);

ENGINE_TYPE_INSTANTIATE(Corvane::AudioPreferences);
