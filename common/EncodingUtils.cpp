/*
 * Chains the codec steps behind the template helpers: text is zipped and then turned into Base64,
 * and decoding undoes this in reverse, checking the encoded length before the inflated size.
 */
#include "common/EncodingUtils.h"

namespace Corvane::Scripts::Util {

std::string EncodingUtils::ZipAndEncode(std::string_view src) {
  return platform::codec::Base64Encode(ZipUtils::Zip(src));
}

std::string EncodingUtils::Encode(std::string_view src) { return platform::codec::Base64Encode(src); }

std::string EncodingUtils::DecodeAndUnzip(std::string_view encodedData, const Limits& limits) {
  const auto bytes = platform::codec::Base64Decode(encodedData, limits.maxEncodedLength);
  return ZipUtils::UnzipToString(bytes, limits.maxInflatedBytes);
}

std::string EncodingUtils::Decode(std::string_view encodedData, const Limits& limits) {
  // Nothing is inflated here, so maxEncodedLength is the limit that applies.
  return ZipUtils::Utf8Text(platform::codec::Base64Decode(encodedData, limits.maxEncodedLength));
}

}  // namespace Corvane::Scripts::Util
