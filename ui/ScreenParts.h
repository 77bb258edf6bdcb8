#pragma once

// Helpers every screen's widgets share.

#include "engine/GameObject.h"

namespace Corvane::ScreenParts {

// Shows or hides a part of a screen; a part the template lacks is left alone.
inline void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace Corvane::ScreenParts
