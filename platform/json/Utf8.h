#pragma once

#include <cstddef>
#include <string_view>

namespace platform::json {

// The offset of the first byte that does not begin a well-formed UTF-8
// sequence (RFC 3629: no overlong forms, no surrogates, nothing above
// U+10FFFF, no cut sequence), or std::string_view::npos when the whole text
// is valid. Linear in the text's length.
std::size_t FindInvalidUtf8(std::string_view text);

inline bool IsValidUtf8(std::string_view text) { return FindInvalidUtf8(text) == std::string_view::npos; }

}  // namespace platform::json
