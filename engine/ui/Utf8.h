#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

// UTF-8 text as code points and back. A byte that does not start a well-formed
// sequence (a stray continuation, an overlong or truncated form, a
// surrogate, a value past U+10FFFF) decodes as one U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);
void Append(std::string& out, char32_t c);

}  // namespace engine::utf8
