#pragma once

#include "engine/math/Color.h"

namespace engine {

enum class AmbientMode { Skybox, Trilight, Flat };

// Scene-wide lighting: the ambient light and its mode. Main thread only;
// Reset (tests) gives the defaults.
struct RenderSettings {
  static inline Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
  static inline float ambientIntensity = 1.0f;
  static inline AmbientMode ambientMode = AmbientMode::Skybox;

  static void Reset() {
    ambientLight = Color(0.212f, 0.227f, 0.259f, 1.0f);
    ambientIntensity = 1.0f;
    ambientMode = AmbientMode::Skybox;
  }
};

}  // namespace engine
