#pragma once

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"

namespace Corvane::Test {

// How far apart a text's colour and the colour beneath it are, as the
// contrast ratio of their relative luminances: 1 for alike colours, 21 for
// black on white; a caption reads from 3 on. Header-only: each folder's test
// executable links only its own support sources.
inline double ContrastRatio(const engine::Color& text, const engine::Color& beneath) {
  const auto luminance = [](const engine::Color& c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  };
  const double a = luminance(text), b = luminance(beneath);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace Corvane::Test
