#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen in one frame. Positions are screen pixels from
// the bottom-left corner; deltaPosition is the move since the last frame.
struct Touch {
  int32_t fingerId = 0;
  Vector2 position{};
  Vector2 rawPosition{};
  Vector2 deltaPosition{};
  float deltaTime = 0.0f;
  int32_t tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
