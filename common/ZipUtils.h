#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/Gzip.h"

namespace Corvane::Scripts::Util {

// Gzip compression of byte arrays and UTF-8 texts.
class ZipUtils {
 public:
  // Most bytes an unzip produces unless the caller gives another limit.
  static constexpr std::size_t DefaultMaxUnzippedBytes = 64 * 1024;

  // One complete gzip stream of the UTF-8 bytes of str (no byte-order mark).
  static std::vector<std::uint8_t> Zip(std::string_view str);
  static std::vector<std::uint8_t> Zip(std::span<const std::uint8_t> bytes);
  // The bytes held by the gzip stream. Throws platform::codec::GzipError for
  // bytes that are not a gzip stream and for output past maxBytes (inflation
  // stops at the limit).
  static std::vector<std::uint8_t> Unzip(std::span<const std::uint8_t> bytes,
                                         std::size_t maxBytes = DefaultMaxUnzippedBytes);
  // The UTF-8 text of Unzip(bytes); invalid sequences become U+FFFD.
  static std::string UnzipToString(std::span<const std::uint8_t> bytes,
                                   std::size_t maxBytes = DefaultMaxUnzippedBytes);
  // Copies src into dest to the end of src, 4096 bytes at a time.
  static void CopyTo(std::istream& src, std::ostream& dest);

  // The UTF-8 text of bytes, each invalid sequence replaced by U+FFFD.
  static std::string Utf8Text(std::span<const std::uint8_t> bytes);
};

}  // namespace Corvane::Scripts::Util
