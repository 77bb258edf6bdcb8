#include "common/LocKey.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace Corvane {
namespace {

// The upper-cased code point at i, advancing i; an ill-formed sequence reads
// as its first byte's value offset past the Unicode range, so two different
// ill-formed keys never compare equal to a well-formed one.
inline UChar32 NextUpper(std::string_view s, std::size_t& i) {
  const unsigned char b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    return (b >= 'a' && b <= 'z') ? static_cast<UChar32>(b - 'a' + 'A') : static_cast<UChar32>(b);
  }
  const std::size_t start = i;
  UChar32 c = 0;
  int32_t at = static_cast<int32_t>(i);
  U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), at, static_cast<int32_t>(s.size()), c);
  i = static_cast<std::size_t>(at);
  if (c < 0) {
    i = start + 1;
    return 0x110000 + b;
  }
  return u_toupper(c);
}

}  // namespace

std::size_t LocKeyHash::operator()(std::string_view key) const noexcept {
  // FNV-1a over the upper-cased code points.
  std::size_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < key.size();) {
    h ^= static_cast<std::size_t>(NextUpper(key, i));
    h *= 1099511628211ull;
  }
  return h;
}

bool LocKeyEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (NextUpper(a, i) != NextUpper(b, j)) return false;
  }
  return i == a.size() && j == b.size();
}

}  // namespace Corvane
