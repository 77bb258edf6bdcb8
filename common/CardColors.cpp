/*
 * Answers questions about colour sets by bit arithmetic: counting goes through HammingWeight,
 * overlap through HasColor and equality through IsColor, and the named helpers only fix the second
 * argument. Ranks and shortcodes follow the order of WUBRG.
 */
#include "common/CardColors.h"
#include "platform/json/Json.h"

#include <bit>

namespace Corvane::SharedConstants {
namespace {

using C = Color;

uint32_t Bits(C c) { return static_cast<uint32_t>(c); }

}  // namespace

int32_t HammingWeight(uint32_t value) { return std::popcount(value); }

// White | Red is 1 | 8 = 9, which has two bits set, so the count is 2.
int32_t ColorCount(Color c) { return HammingWeight(Bits(c)); }
bool IsColorless(Color c) { return Bits(c) == 0; }
bool IsDualColor(Color c) { return ColorCount(c) == 2; }
bool IsMultiColor(Color c) { return ColorCount(c) >= 2; }

// Colorless has no bits, so testing for it here gives false even on a colourless card; use
// IsColorless.
bool HasColor(Color c, Color test) { return (Bits(c) & Bits(test)) != 0; }
bool IsColor(Color c, Color test) { return c == test; }

bool HasWhite(Color c) { return HasColor(c, C::White); }
bool HasBlue(Color c) { return HasColor(c, C::Blue); }
bool HasBlack(Color c) { return HasColor(c, C::Black); }
bool HasRed(Color c) { return HasColor(c, C::Red); }
bool HasGreen(Color c) { return HasColor(c, C::Green); }

bool IsWhite(Color c) { return IsColor(c, C::White); }
bool IsBlue(Color c) { return IsColor(c, C::Blue); }
bool IsBlack(Color c) { return IsColor(c, C::Black); }
bool IsRed(Color c) { return IsColor(c, C::Red); }
bool IsGreen(Color c) { return IsColor(c, C::Green); }

int32_t GetSortRank(Color c) {
  if (IsColorless(c)) return 6;
  if (IsMultiColor(c)) return 5;
  // The index in WUBRG is the rank, so reordering that array changes the sorting too.
  for (int32_t i = 0; i < static_cast<int32_t>(WUBRG.size()); ++i) {
    if (c == WUBRG[i]) return i;
  }
  return 5;  // bits outside the five colours: not one single colour
}

std::string GetShortcode(Color c) {
  // Parallel to WUBRG: White | Red gives "WR".
  static constexpr char kLetters[] = {'W', 'U', 'B', 'R', 'G'};
  std::string out;
  for (std::size_t i = 0; i < WUBRG.size(); ++i) {
    if (HasColor(c, WUBRG[i])) out += kLetters[i];
  }
  return out;
}

}  // namespace Corvane::SharedConstants

PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::Color);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::QueryColor);
