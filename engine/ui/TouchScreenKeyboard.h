#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"

namespace engine {

// The device's on-screen keyboard: one at a time, opened by a text control
// and answered by the player (or a test) through the driver calls below.
// The screen area it covers is zero while it is hidden. Main thread only.
//
//   auto kb = TouchScreenKeyboard::Open("name");
//   TouchScreenKeyboard::DriverType("Alice");   // the player types
//   TouchScreenKeyboard::DriverDone();          // kb->status() == Done
class TouchScreenKeyboard {
 public:
  enum class Status { Visible, Done, Canceled, LostFocus };

  // Opens the keyboard on this text; an open one loses focus first. The
  // area it covers is the driver's (the lower 40 percent of the screen by
  // default).
  static std::shared_ptr<TouchScreenKeyboard> Open(std::string text);
  static bool visible();
  // In screen pixels, origin at the bottom left.
  static Rect area();
  // Whether this device has an on-screen keyboard at all.
  static bool isSupported();

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Status status() const { return status_; }
  bool active() const { return status_ == Status::Visible; }

  // ---- driver (device or test) ----
  static void SetSupported(bool on);
  // The area an open keyboard covers; an invalid rect (negative or not finite
  // size) is refused with std::invalid_argument.
  static void SetKeyboardArea(Rect area);
  static void DriverType(const std::string& text);
  static void DriverDone();
  static void DriverCancel();
  static void Reset();

 private:
  static void Close(Status status);
  std::string text_;
  Status status_ = Status::Visible;
};

}  // namespace engine
