#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/codec/CodecError.h"

namespace platform::codec {

// One complete gzip stream (RFC 1952: header, deflate data at zlib's default
// level with a window no larger than the data needs, trailer with CRC-32
// and length) holding `bytes`.
std::vector<std::uint8_t> GzipCompress(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> GzipCompress(std::string_view bytes);

// The bytes held by a gzip stream (concatenated members are read one after
// another). Throws GzipError for bytes that are not a complete gzip stream,
// and as soon as the output would grow past maxOutput bytes: inflation stops
// at the limit, so a small stream that would inflate hugely costs no more
// than the limit.
std::vector<std::uint8_t> GzipDecompress(std::span<const std::uint8_t> bytes, std::size_t maxOutput);

}  // namespace platform::codec
