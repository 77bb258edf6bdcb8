#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/ZipUtils.h"
#include "platform/codec/Base64.h"
#include "platform/json/Json.h"

namespace Corvane::Scripts::Util {

// Bounds on decoding outside input.
struct EncodingLimits {
  std::size_t maxEncodedLength = 64 * 1024;  // characters of Base64 text
  std::size_t maxInflatedBytes = 64 * 1024;  // bytes after gunzip
  std::size_t maxJsonDepth = 32;
};

// The compact text form of shared deck codes and of chat messages that carry
// a deck: JSON text, UTF-8, gzip, Base64 (standard alphabet, padded, one
// line); and the reverse, in reverse order.
//
// Decoding reads outside input and is bounded: past a limit the input counts
// as undecodable, with an error that names the limit. Errors:
// platform::codec::Base64Error for text that is not Base64 (whitespace is
// ignored) or is too long, platform::codec::GzipError for bytes that are not
// gzip or inflate past the limit, platform::json::JsonError for JSON that
// cannot be read or is nested too deep.
class EncodingUtils {
 public:
  using Limits = EncodingLimits;

  template <class T>
  static std::string SerializeZipAndEncode(const T& src) {
    return ZipAndEncode(platform::json::Write(src));
  }
  static std::string ZipAndEncode(std::string_view src);
  static std::string Encode(std::string_view src);

  template <class T>
  static T DecodeUnzipAndDeserialize(std::string_view encodedData, const Limits& limits = {}) {
    platform::json::ReadOptions options;
    options.limits.maxBytes = limits.maxInflatedBytes;
    options.limits.maxDepth = limits.maxJsonDepth;
    return platform::json::Read<T>(DecodeAndUnzip(encodedData, limits), options);
  }
  static std::string DecodeAndUnzip(std::string_view encodedData, const Limits& limits = {});
  // The UTF-8 text of the decoded bytes (invalid sequences become U+FFFD).
  static std::string Decode(std::string_view encodedData, const Limits& limits = {});
};

}  // namespace Corvane::Scripts::Util
