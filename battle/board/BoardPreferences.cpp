#include "battle/board/BoardPreferences.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::PawnLayoutPreferences, Tolvar::PrefScriptableObject);
ENGINE_TYPE(Corvane::BoardLayoutPreferences, Tolvar::PrefScriptableObject);
ENGINE_TYPE(Corvane::TargettingPreferences, Tolvar::PrefScriptableObject);
ENGINE_TYPE(Corvane::CardOverlayPreferences, Tolvar::PrefScriptableObject);
