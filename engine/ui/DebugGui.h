#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// The immediate-mode GUI of development screens: each frame, code calls the
// controls it wants shown, and a control answers at once what the player did
// to it (a button press, a toggled box, edited text). Nothing is drawn; the
// controls of the frame are recorded for tests and the driver.
//
//   if (DebugGui::Button({10, 10, 200, 40}, "Win match")) Cheat();
//
// Rects are in screen pixels with the origin at the top left, as such GUIs
// measure. A click given by the driver is taken by the first control of the
// next frame whose rect holds the point, and by no other. Typed text goes to
// the last text field clicked. Main thread only.
class DebugGui {
 public:
  enum class Kind { Label, Box, Button, Toggle, TextField };
  struct Control {
    Kind kind;
    Rect rect;
    std::string text;
    bool value = false;   // a toggle's state
    bool enabled = true;  // drawn while controls were disabled: takes no clicks
  };

  static void Label(Rect rect, const std::string& text);
  static void Box(Rect rect, const std::string& text);
  static bool Button(Rect rect, const std::string& text);
  static bool Toggle(Rect rect, bool value, const std::string& text);
  // At most maxLength characters (UTF-8 code points) are kept from typing.
  static std::string TextField(Rect rect, const std::string& text, int32_t maxLength = 256);

  // Controls drawn while disabled are shown but take no clicks or typing.
  static void SetEnabled(bool enabled);
  static bool Enabled();
  // The click of this frame that no control has taken yet, if any.
  static std::optional<Vector2> UntakenClick();

  // ---- frame and driver ----
  // Starts a frame: the controls recorded so far become LastFrame().
  static void BeginFrame();
  static const std::vector<Control>& LastFrame();
  static const std::vector<Control>& CurrentFrame();
  static void DriverClick(Vector2 point);
  static void DriverType(const std::string& text);
  static void Reset();
};

}  // namespace engine
