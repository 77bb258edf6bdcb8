#include "engine/Screen.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

struct State {
  int32_t width = 1920;
  int32_t height = 1080;
  float dpi = 160.0f;
  bool fullScreen = true;
  std::optional<Rect> safeArea;
  int32_t sleepTimeout = Screen::SleepTimeout::SystemSetting;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

int32_t Screen::width() { return state().width; }
int32_t Screen::height() { return state().height; }

void Screen::SetResolution(int32_t width, int32_t height, bool fullScreen) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("screen resolution " + std::to_string(width) + "x" + std::to_string(height) +
                                " must be positive");
  state().width = width;
  state().height = height;
  state().fullScreen = fullScreen;
}

float Screen::dpi() { return state().dpi; }
void Screen::SetDpi(float dpi) {
  if (!(dpi > 0.0f)) throw std::invalid_argument("screen dpi must be positive");
  state().dpi = dpi;
}

bool Screen::fullScreen() { return state().fullScreen; }
void Screen::SetFullScreen(bool on) { state().fullScreen = on; }

Rect Screen::safeArea() {
  const State& s = state();
  return s.safeArea.value_or(Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)));
}
void Screen::SetSafeArea(Rect area) { state().safeArea = area; }

int32_t Screen::sleepTimeout() { return state().sleepTimeout; }
void Screen::SetSleepTimeout(int32_t value) { state().sleepTimeout = value; }

void Screen::Reset() { state() = State{}; }

}  // namespace engine
