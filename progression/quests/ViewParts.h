#pragma once

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Corvane::ViewParts {

// Shows or hides an optional view part; a missing part is left alone.
inline void SetShown(const engine::Ref<engine::GameObject>& part, bool on) {
  if (part) part->SetActive(on);
}
inline void SetShown(const engine::Ref<engine::Transform>& part, bool on) {
  if (part) part->gameObject().SetActive(on);
}

}  // namespace Corvane::ViewParts
