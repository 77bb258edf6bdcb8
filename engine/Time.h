#pragma once

#include <cstdint>

namespace engine {

// Frame clock as the game sees it. The frame loop sets the per-frame fields at
// the start of each frame; they stay fixed for the rest of that frame.
struct Time {
  static inline float time = 0.0f;               // scaled game time at frame start
  static inline float deltaTime = 0.0f;          // scaled delta of this frame (capped)
  static inline float unscaledTime = 0.0f;       // real time at frame start
  static inline float unscaledDeltaTime = 0.0f;  // real delta, spans background time after a pause
  static inline float timeScale = 1.0f;          // 0 stops scaled time
  static inline float fixedDeltaTime = 0.02f;
  static inline float fixedTime = 0.0f;
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline int32_t frameCount = 0;
  static inline bool inFixedTimeStep = false;

  // Live reading of the engine clock (real or virtual), in seconds since start.
  static double realtimeSinceStartup();

  // Back to the clock of a fresh start: no time passed, no frame run, scale 1.
  static void Reset() {
    time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0.0f;
    timeScale = 1.0f;
    frameCount = 0;
    inFixedTimeStep = false;
  }
};

}  // namespace engine
