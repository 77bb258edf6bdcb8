/*
 * Wraps the platform's gzip codec for bytes and text, and turns raw bytes into well-formed UTF-8.
 * UnzipToString chains the two: it inflates up to the limit, then repairs the text.
 */
#include "common/ZipUtils.h"

#include <istream>
#include <ostream>

#include <unicode/utf8.h>

namespace Corvane::Scripts::Util {

std::vector<std::uint8_t> ZipUtils::Zip(std::string_view str) { return platform::codec::GzipCompress(str); }

std::vector<std::uint8_t> ZipUtils::Zip(std::span<const std::uint8_t> bytes) {
  return platform::codec::GzipCompress(bytes);
}

std::vector<std::uint8_t> ZipUtils::Unzip(std::span<const std::uint8_t> bytes, std::size_t maxBytes) {
  return platform::codec::GzipDecompress(bytes, maxBytes);
}

std::string ZipUtils::UnzipToString(std::span<const std::uint8_t> bytes, std::size_t maxBytes) {
  return Utf8Text(Unzip(bytes, maxBytes));
}

void ZipUtils::CopyTo(std::istream& src, std::ostream& dest) {
  char buffer[4096];
  while (src) {
    src.read(buffer, sizeof buffer);
    // The last read usually comes up short and sets the fail state, yet its bytes still count:
    // 5000 bytes arrive as 4096 and 904.
    const std::streamsize got = src.gcount();
    if (got <= 0) break;
    dest.write(buffer, got);
  }
}

std::string ZipUtils::Utf8Text(std::span<const std::uint8_t> bytes) {
  // Valid stretches are copied whole; each ill-formed sequence becomes one
  // U+FFFD.
  const char* text = reinterpret_cast<const char*>(bytes.data());
  std::string out;
  out.reserve(bytes.size());
  const int32_t length = static_cast<int32_t>(bytes.size());
  int32_t valid = 0;  // start of the stretch not yet copied
  int32_t i = 0;
  while (i < length) {
    // ASCII bytes skip the decoder and stay in the pending stretch.
    if (bytes[static_cast<std::size_t>(i)] < 0x80) {
      ++i;
      continue;
    }
    const int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes.data(), i, length, c);
    if (c < 0) {
      // For "a", FF, "b" this copies "a", adds U+FFFD and moves valid to 2; the append after the
      // loop then copies "b".
      out.append(text + valid, static_cast<std::size_t>(start - valid));
      out += "\xEF\xBF\xBD";
      valid = i;
    }
  }
  out.append(text + valid, static_cast<std::size_t>(length - valid));
  return out;
}

}  // namespace Corvane::Scripts::Util
