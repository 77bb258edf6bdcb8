#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

// Hex text forms of colours.
struct ColorUtility {
  // Reads "RRGGBB" or "RRGGBBAA" hex digits (either case), with or without a
  // leading '#'; six digits give an opaque colour. On bad text returns false
  // and sets color to clear.
  static bool TryParseHtmlString(std::string_view htmlString, Color& color);
  // "RRGGBB" / "RRGGBBAA" in upper-case hex, without '#', from the colour's
  // Color32 form (clamped and rounded).
  static std::string ToHtmlStringRGB(Color color);
  static std::string ToHtmlStringRGBA(Color color);
};

}  // namespace engine
