#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text (RFC 3629) for every layer: checks, code points and back.
//
// Rules, the same in every function here:
// - A well-formed sequence has no overlong form, no surrogate and nothing
//   above U+10FFFF, and is not cut short.
// - An ill-formed sequence is its maximal well-formed prefix, at least one
//   byte (a stray continuation byte, a lead byte that cannot start a sequence,
//   a sequence cut by the end of the text or by a byte that does not continue
//   it), and stands for one U+FFFD. So "\xE2\x82" is one replacement
//   character and "\xFF\xFE" two.
// - All work is linear in the text's length.
namespace engine::utf8 {

// The character that begins `text` (not empty): its code point (U+FFFD when
// ill-formed), how many bytes it takes and whether it was well-formed. An
// empty text throws std::invalid_argument.
struct Character {
  char32_t codePoint;
  std::size_t bytes;
  bool valid;
};
Character Next(std::string_view text);

// The offset of the first byte that does not begin a well-formed sequence, or
// std::string_view::npos when the whole text is valid.
std::size_t FindInvalid(std::string_view text);
inline bool IsValid(std::string_view text) { return FindInvalid(text) == std::string_view::npos; }

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);
// Appends one code point; a surrogate or a value past U+10FFFF appends U+FFFD.
void Append(std::string& out, char32_t c);

}  // namespace engine::utf8
