/*
 * Implements the text helpers on UTF-8 bytes, with ICU supplying decoding, character properties
 * and case mapping. Offsets and lengths are in bytes, while padding counts code points. Emoji
 * removal walks the text with EmojiLengthAt, which measures one whole sequence by looking ahead
 * through CodePointAt and SkipModifiers; a length of 0 means the code point is ordinary text and
 * is kept.
 */
#include "common/StringExtensions.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace Corvane {
namespace {

constexpr UChar32 kVariationSelector16 = 0xFE0F;
constexpr UChar32 kZeroWidthJoiner = 0x200D;
constexpr UChar32 kCombiningKeycap = 0x20E3;
constexpr UChar32 kCancelTag = 0xE007F;

// The code point at `at` (negative for invalid UTF-8) and the offset after it.
std::pair<UChar32, std::size_t> CodePointAt(std::string_view s, std::size_t at) {
  // The end of the text reads as -1, like invalid UTF-8, so callers can look ahead without
  // checking bounds.
  if (at >= s.size()) return {-1, at};
  int32_t i = static_cast<int32_t>(at);
  UChar32 c = 0;
  U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, static_cast<int32_t>(s.size()), c);
  return {c, static_cast<std::size_t>(i)};
}

bool IsKeycapBase(UChar32 c) { return c == '#' || c == '*' || (c >= '0' && c <= '9'); }
bool IsRegionalIndicator(UChar32 c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
bool IsTag(UChar32 c) { return c >= 0xE0020 && c <= 0xE007F; }

// A code point that stands as an emoji by itself (keycap bases only in keycap
// sequences; modifiers, joiners and selectors only after a base).
bool IsEmojiBase(UChar32 c) {
  // Digits, # and * carry the Unicode emoji property too; without this test plain numbers would
  // count as emoji.
  if (c < 0 || IsKeycapBase(c)) return false;
  if (u_hasBinaryProperty(c, UCHAR_EMOJI_MODIFIER)) return true;  // a lone skin tone
  return u_hasBinaryProperty(c, UCHAR_EMOJI) || u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC);
}

// After a base: an optional variation selector, an optional skin tone, and
// tag characters (subdivision flags).
std::size_t SkipModifiers(std::string_view s, std::size_t at) {
  auto [c, next] = CodePointAt(s, at);
  if (c == kVariationSelector16) {
    at = next;
    std::tie(c, next) = CodePointAt(s, at);
  }
  if (c >= 0 && u_hasBinaryProperty(c, UCHAR_EMOJI_MODIFIER)) {
    at = next;
    std::tie(c, next) = CodePointAt(s, at);
  }
  if (IsTag(c)) {
    while (IsTag(c)) {
      // Moves past the tag before testing for the cancel tag, so the terminator belongs to the
      // sequence.
      at = next;
      if (c == kCancelTag) break;
      std::tie(c, next) = CodePointAt(s, at);
    }
  }
  return at;
}

std::u16string Folded(std::string_view s) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
  // Full folding can lengthen the text: U+00DF becomes "ss".
  u.foldCase();
  return std::u16string(u.getBuffer(), static_cast<std::size_t>(u.length()));
}

// Each code point upper-cased on its own (simple mapping), as UTF-32.
std::u32string SimpleUpper(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto [c, next] = CodePointAt(s, i);
    // One code point gives exactly one, so U+00DF stays single and never matches "SS". Invalid
    // bytes become U+FFFD and therefore match each other.
    out += static_cast<char32_t>(c < 0 ? 0xFFFD : u_toupper(c));
    i = next;
  }
  return out;
}

std::size_t CodePointCount(std::string_view s) {
  std::size_t n = 0;
  for (char ch : s) {
    // Continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9 count as
    // one.
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  }
  return n;
}

}  // namespace

bool StringExtensions::Contains(std::string_view source, std::string_view toCheck, StringComparison comp) {
  if (toCheck.empty()) return true;
  switch (comp) {
    case StringComparison::OrdinalIgnoreCase:
      return SimpleUpper(source).find(SimpleUpper(toCheck)) != std::u32string::npos;
    case StringComparison::CurrentCultureIgnoreCase:
    case StringComparison::InvariantCultureIgnoreCase:
      return Folded(source).find(Folded(toCheck)) != std::u16string::npos;
    default:
      return source.find(toCheck) != std::string_view::npos;
  }
}

bool StringExtensions::IsDigitsOnly(std::string_view str) {
  for (char c : str) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string StringExtensions::PadCenter(std::string_view source, int32_t width, char pad, bool biasRight) {
  const int64_t length = static_cast<int64_t>(CodePointCount(source));
  const int64_t diff = static_cast<int64_t>(width) - length;
  if (diff <= 0) return std::string(source);
  int64_t left = diff / 2;
  // Width 5 for two characters leaves 3: left goes from 1 to 2, and 1 remains for the right. With
  // a surplus of 1, left takes it and the right gets 0, so the subtraction below cannot go
  // negative.
  if (biasRight && diff > left) left += 1;
  std::string out(static_cast<std::size_t>(left), pad);
  out += source;
  out.append(static_cast<std::size_t>(diff - left), pad);
  return out;
}

std::size_t StringExtensions::EmojiLengthAt(std::string_view str, std::size_t at) {
  auto [c, next] = CodePointAt(str, at);
  if (c < 0) return 0;
  if (IsKeycapBase(c)) {
    auto [c2, n2] = CodePointAt(str, next);
    if (c2 == kVariationSelector16) std::tie(c2, n2) = CodePointAt(str, n2);
    // "3" followed directly by the keycap mark measures 4 bytes, or 7 with the selector between
    // them; a bare "3" gives 0 and stays text.
    return c2 == kCombiningKeycap ? n2 - at : 0;
  }
  if (IsRegionalIndicator(c)) {
    auto [c2, n2] = CodePointAt(str, next);
    // Two indicators form one flag of 8 bytes; a lone one is still an emoji of 4 bytes.
    return (IsRegionalIndicator(c2) ? n2 : next) - at;
  }
  if (!IsEmojiBase(c)) return 0;
  // Punctuation that also has an emoji form (double exclamation mark, wavy
  // dash) counts as an emoji only when asked for by the variation selector.
  if (u_ispunct(c) && CodePointAt(str, next).first != kVariationSelector16) return 0;
  std::size_t end = SkipModifiers(str, next);
  for (;;) {
    auto [j, afterJoiner] = CodePointAt(str, end);
    if (j != kZeroWidthJoiner) break;
    auto [c2, n2] = CodePointAt(str, afterJoiner);
    // Leaves end before the joiner, so a joiner with no emoji after it is not counted in the
    // sequence.
    if (!IsEmojiBase(c2)) break;
    end = SkipModifiers(str, n2);
  }
  return end - at;
}

std::string StringExtensions::FilterUnsupportedInput(std::string_view str) {
  std::string out;
  out.reserve(str.size());
  std::size_t i = 0;
  while (i < str.size()) {
    if (const std::size_t n = EmojiLengthAt(str, i)) {
      i += n;
      continue;
    }
    auto [c, next] = CodePointAt(str, i);
    if (c == '\t') {
      out += ' ';
    } else {
      // Copies the original bytes instead of re-encoding the code point, which is how invalid
      // UTF-8 survives.
      out.append(str.substr(i, next - i));
    }
    i = next;
  }
  return out;
}

}  // namespace Corvane
