#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

namespace Corvane {

// A screen resolution in pixels: the settings dialog's resolution record
// (GraphicsSettingsDialog::Resolution), apart so the saved display mode can
// hold one without the dialog.
struct GraphicsSettingsResolution {
  int32_t width = 0;
  int32_t height = 0;

  int32_t Width() const { return width; }
  int32_t Height() const { return height; }
  friend bool operator==(const GraphicsSettingsResolution&, const GraphicsSettingsResolution&) = default;
};
BOOST_DESCRIBE_STRUCT(GraphicsSettingsResolution, (), (width, height))

}  // namespace Corvane
