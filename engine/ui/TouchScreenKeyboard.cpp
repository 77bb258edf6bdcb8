/*
 * Keeps one process-wide keyboard state that the static calls read and change. Open replaces the
 * current keyboard, DriverType appends to its text, and Close records how it ended.
 */
#include "engine/ui/TouchScreenKeyboard.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/Screen.h"

namespace engine {

namespace {

struct KeyboardState {
  bool supported = true;
  std::optional<Rect> area;
  // Shared with the caller of Open, who can still read text and status after Close lets go of it
  // here.
  std::shared_ptr<TouchScreenKeyboard> open;
};

KeyboardState& keyboardState() {
  static KeyboardState s;
  return s;
}

Rect DefaultArea() {
  // The height is rounded down to whole pixels: a screen 1080 high gives 432.
  return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()),
              std::floor(static_cast<float>(Screen::height()) * 0.4f));
}

}  // namespace

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text) {
  Close(Status::LostFocus);
  auto kb = std::make_shared<TouchScreenKeyboard>();
  kb->text_ = std::move(text);
  if (!keyboardState().supported) {
    // Never stored as open, so visible() stays false.
    kb->status_ = Status::Canceled;
    return kb;
  }
  keyboardState().open = kb;
  return kb;
}

bool TouchScreenKeyboard::visible() { return keyboardState().open != nullptr; }

Rect TouchScreenKeyboard::area() {
  if (!visible()) return Rect::zero();
  return keyboardState().area.value_or(DefaultArea());
}

bool TouchScreenKeyboard::isSupported() { return keyboardState().supported; }

void TouchScreenKeyboard::SetSupported(bool on) {
  keyboardState().supported = on;
  if (!on) Close(Status::Canceled);
}

void TouchScreenKeyboard::SetKeyboardArea(Rect area) {
  // The sign checks alone would let NaN through, since comparing it with 0 is false.
  if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
      !std::isfinite(area.height) || area.width < 0.0f || area.height < 0.0f)
    throw std::invalid_argument("a keyboard area needs a finite position and a size of at least zero");
  keyboardState().area = area;
}

void TouchScreenKeyboard::DriverType(const std::string& text) {
  if (keyboardState().open) keyboardState().open->text_ += text;
}

void TouchScreenKeyboard::DriverDone() { Close(Status::Done); }
void TouchScreenKeyboard::DriverCancel() { Close(Status::Canceled); }

void TouchScreenKeyboard::Close(Status status) {
  if (!keyboardState().open) return;
  keyboardState().open->status_ = status;
  keyboardState().open.reset();
}

void TouchScreenKeyboard::Reset() {
  // Closes first so that a holder sees Canceled; the fresh state alone would leave its status at
  // Visible. That state also restores support and the default area.
  Close(Status::Canceled);
  keyboardState() = KeyboardState{};
}

}  // namespace engine
