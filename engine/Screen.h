#pragma once

#include <cstdint>

#include "engine/math/Rect.h"

namespace engine {

// The display the game draws to: plain settable state, since nothing is shown.
// Defaults: 1920x1080 at 160 dpi, full screen, safe area the whole screen,
// sleep time-out left to the system. Main thread only.
class Screen {
 public:
  // Values of sleepTimeout() besides a number of seconds.
  struct SleepTimeout {
    static constexpr int32_t NeverSleep = -1;
    static constexpr int32_t SystemSetting = -2;
  };

  static int32_t width();
  static int32_t height();
  // Throws std::invalid_argument for a width or height not above 0.
  static void SetResolution(int32_t width, int32_t height, bool fullScreen);

  static float dpi();
  // Throws std::invalid_argument for a value not above 0.
  static void SetDpi(float dpi);

  static bool fullScreen();
  static void SetFullScreen(bool on);

  // The part of the screen free of notches and rounded corners, in pixels:
  // the whole screen (0, 0, width, height) unless one was set.
  static Rect safeArea();
  static void SetSafeArea(Rect area);

  static int32_t sleepTimeout();
  static void SetSleepTimeout(int32_t value);

  // Tests: every value back to its default.
  static void Reset();
};

}  // namespace engine
