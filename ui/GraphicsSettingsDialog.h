#pragma once

#include <cstdint>

namespace Corvane {

// The display-settings dialog of the desktop build. Its records come first;
// the dialog itself arrives with the settings dialogs.
class GraphicsSettingsDialog {
 public:
  // A screen resolution in pixels.
  struct Resolution {
    int32_t width = 0;
    int32_t height = 0;
    friend bool operator==(const Resolution&, const Resolution&) = default;
  };
};

}  // namespace Corvane
