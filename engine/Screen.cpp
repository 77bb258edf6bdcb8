/*
 * Keeps one process-wide set of display values that the static accessors read and write. Reset()
 * replaces the whole set with a fresh one, so a field added with a default initialiser is covered
 * too.
 */
#include "engine/Screen.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

struct ScreenState {
  int32_t width = 1920;
  int32_t height = 1080;
  float dpi = 160.0f;
  bool fullScreen = true;
  std::optional<Rect> safeArea;
  int32_t sleepTimeout = Screen::SleepTimeout::SystemSetting;
};

// Built on first use, so a call made during static initialisation finds it ready.
ScreenState& screenState() {
  static ScreenState s;
  return s;
}

}  // namespace

int32_t Screen::width() { return screenState().width; }
int32_t Screen::height() { return screenState().height; }

void Screen::SetResolution(int32_t width, int32_t height, bool fullScreen) {
  // Checked before the first write, so a refused resolution leaves all three values as they were.
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("screen resolution " + std::to_string(width) + "x" + std::to_string(height) +
                                " must be positive");
  screenState().width = width;
  screenState().height = height;
  screenState().fullScreen = fullScreen;
}

float Screen::dpi() { return screenState().dpi; }
void Screen::SetDpi(float dpi) {
  // Written as a negation so that NaN, for which dpi > 0 is false, is refused too.
  if (!(dpi > 0.0f)) throw std::invalid_argument("screen dpi must be positive");
  screenState().dpi = dpi;
}

bool Screen::fullScreen() { return screenState().fullScreen; }
void Screen::SetFullScreen(bool on) { screenState().fullScreen = on; }

// Worked out at each call while none is set, so it follows a later SetResolution; an area that was
// set does not.
Rect Screen::safeArea() {
  const ScreenState& s = screenState();
  return s.safeArea.value_or(Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)));
}
void Screen::SetSafeArea(Rect area) { screenState().safeArea = area; }

int32_t Screen::sleepTimeout() { return screenState().sleepTimeout; }
void Screen::SetSleepTimeout(int32_t value) { screenState().sleepTimeout = value; }

void Screen::Reset() { screenState() = ScreenState{}; }

}  // namespace engine
