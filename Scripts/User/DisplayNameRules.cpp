/*
 * Checks a display name and returns the first reason found for refusing it; an empty name counts
 * as blank.
 */
#include "Scripts/User/DisplayNameRules.h"

#include "engine/Utf8.h"

namespace Corvane {

std::string DisplayNameRules::Refusal(std::string_view name) {
  if (!engine::utf8::IsValid(name)) return "the display name is not valid UTF-8";
  const std::u32string chars = engine::utf8::Decode(name);
  // Counts code points, not bytes: 256 two-byte letters pass.
  if (chars.size() > kMaxCodePoints)
    return "the display name is longer than " + std::to_string(kMaxCodePoints) + " characters";
  bool blank = true;
  for (char32_t c : chars) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029)
      return "the display name holds control characters";
    // One character outside these spaces is enough to make the name count as not blank.
    if (c != U' ' && c != U'\u00A0' && c != U'\u3000' && !(c >= 0x2000 && c <= 0x200B)) blank = false;
  }
  if (blank) return "the display name is blank";
  return {};
}

}  // namespace Corvane
