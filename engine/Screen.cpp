#include "engine/Screen.h"

#include <algorithm>
#include <cmath>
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
  const float w = static_cast<float>(s.width);
  const float h = static_cast<float>(s.height);
  if (!s.safeArea) return Rect(0.0f, 0.0f, w, h);
  // Kept inside the screen: a resolution change after the area was set may
  // have made it smaller.
  const Rect& a = *s.safeArea;
  const float x0 = std::clamp(a.x, 0.0f, w);
  const float y0 = std::clamp(a.y, 0.0f, h);
  const float x1 = std::clamp(a.x + a.width, x0, w);
  const float y1 = std::clamp(a.y + a.height, y0, h);
  return Rect(x0, y0, x1 - x0, y1 - y0);
}
void Screen::SetSafeArea(Rect area) {
  if (!std::isfinite(area.x) || !std::isfinite(area.y) || !std::isfinite(area.width) ||
      !std::isfinite(area.height) || area.width < 0.0f || area.height < 0.0f)
    throw std::invalid_argument("a safe area needs a finite position and a size of at least zero");
  state().safeArea = area;
}

int32_t Screen::sleepTimeout() { return state().sleepTimeout; }
void Screen::SetSleepTimeout(int32_t value) { state().sleepTimeout = value; }

void Screen::Reset() { state() = State{}; }

}  // namespace engine
