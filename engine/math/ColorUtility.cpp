/*
 * Converts between colours and hex text two digits at a time, going through Color32 in both
 * directions so that text and bytes agree.
 */
#include "engine/math/ColorUtility.h"

#include <cstdint>

#include "engine/math/HexDigits.h"

namespace engine {

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
  // Set first so that each early return below leaves the colour clear.
  color = Color::clear();
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  // The last entry stays 255 when only six digits are given.
  uint8_t channels[4] = {0, 0, 0, 255};
  // The length check above makes i + 1 a valid index.
  for (size_t i = 0; i < text.size(); i += 2) {
    const int v = detail::HexByte(text[i], text[i + 1]);
    if (v < 0) return false;
    channels[i / 2] = static_cast<uint8_t>(v);
  }
  color = Color32(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color color) {
  const Color32 c(color);
  std::string out;
  out.reserve(6);
  detail::AppendHexByte(out, c.r, true);
  detail::AppendHexByte(out, c.g, true);
  detail::AppendHexByte(out, c.b, true);
  return out;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
  std::string out = ToHtmlStringRGB(color);
  detail::AppendHexByte(out, Color32(color).a, true);
  return out;
}

}  // namespace engine
