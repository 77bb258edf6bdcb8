#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The player's input in the current frame, as the input driver sampled it
// at the start of the frame (see InputDriver). Virtual buttons: "Submit" is
// Return, KeypadEnter or Space; "Cancel" is Escape (the back key of a
// phone). Axes "Horizontal" and "Vertical" read the arrow keys as -1, 0, 1.
// Main thread only.
class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();

  // Buttons 0 (left), 1 (right), 2 (middle).
  static bool GetMouseButton(int32_t button);
  static bool GetMouseButtonDown(int32_t button);
  static bool GetMouseButtonUp(int32_t button);
  // Screen pixels from the bottom-left corner; z is 0.
  static Vector3 mousePosition();
  static Vector2 mouseScrollDelta();
  static bool mousePresent() { return true; }

  // With multi-touch off only the first finger is reported.
  static int32_t touchCount();
  // Throws std::out_of_range outside [0, touchCount).
  static Touch GetTouch(int32_t index);
  static bool touchSupported() { return true; }
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool on);

  // Unknown names read false / 0 with an error line.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static float GetAxisRaw(std::string_view name);

  // Text typed this frame (UTF-8).
  static const std::string& inputString();
};

}  // namespace engine
