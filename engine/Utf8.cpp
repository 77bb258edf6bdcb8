/*
 * Converts between UTF-8 bytes and code points. Next classifies the lead byte and folds in the
 * continuation bytes; FindInvalid and Decode step through a text by the byte count it returns,
 * which is at least one, so they reach the end. Append does the reverse for one code point, and
 * Encode calls it for a whole text.
 */
#include "engine/Utf8.h"

#include <stdexcept>

namespace engine::utf8 {

Character Next(std::string_view s) {
  if (s.empty()) throw std::invalid_argument("utf8::Next needs a text that is not empty");
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;  // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;  // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return {U'\uFFFD', 1, false};
  }
  // Each further byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC. Only the
  // second byte can have a narrowed range.
  std::size_t i = 1;
  for (; i < length && i < s.size(); ++i) {
    const unsigned char c = at(i);
    const bool continues = i == 1 ? (c >= low && c <= high) : (c >= 0x80 && c <= 0xBF);
    // The offending byte is left out of the count, so the caller reads it again as a possible
    // lead: after C3, a '(' still decodes as itself.
    if (!continues) return {U'\uFFFD', i, false};
    cp = (cp << 6) | (c & 0x3F);
  }
  if (i < length) return {U'\uFFFD', i, false};  // cut by the end of the text
  return {cp, length, true};
}

std::size_t FindInvalid(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const Character next = Next(text.substr(i));
    if (!next.valid) return i;
    i += next.bytes;
  }
  return std::string_view::npos;
}

std::u32string Decode(std::string_view s) {
  std::u32string out;
  // Each character takes at least one byte, so the byte count is enough room.
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const Character next = Next(s.substr(i));
    out.push_back(next.codePoint);
    i += next.bytes;
  }
  return out;
}

void Append(std::string& out, char32_t c) {
  // Replaced before the length is chosen, so U+FFFD takes the three-byte branch as EF BF BD.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = U'\uFFFD';
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) Append(out, c);
  return out;
}

}  // namespace engine::utf8
