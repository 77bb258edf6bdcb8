#pragma once

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Corvane {

// Puts a card's object and everything under it on one render layer.
inline void SetLayerRecursively(engine::Transform& t, int32_t layer) {
  t.gameObject().SetLayer(layer);
  for (int32_t i = 0; i < t.childCount(); ++i) SetLayerRecursively(t.GetChild(i), layer);
}

}  // namespace Corvane
