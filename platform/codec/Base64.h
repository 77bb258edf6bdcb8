#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/CodecError.h"

namespace platform::codec {

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

// Decodes Base64 text. Whitespace (blank, tab, CR, LF) anywhere in the text is
// ignored; what remains must be a multiple of four characters of the
// alphabet, with at most two '=' and only at the end. Throws Base64Error for
// anything else, and for text longer than maxTextLength characters (checked
// before any decoding).
std::vector<std::uint8_t> Base64Decode(std::string_view text,
                                       std::size_t maxTextLength = std::numeric_limits<std::size_t>::max());

}  // namespace platform::codec
