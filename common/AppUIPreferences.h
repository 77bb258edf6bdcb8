#pragma once

#include "engine/Object.h"

namespace Corvane {

class UIPreferences;

// The running application's UI preferences (its run-time copy), or none
// without an application or preferences.
engine::Ref<UIPreferences> AppUIPreferences();

}  // namespace Corvane
