/*
 * Encodes byte by byte, so a multi-byte UTF-8 character becomes several escapes. A "%" in the
 * input is escaped too: "a%20b" gives "a%2520b", so text must be encoded just once.
 */
#include "platform/net/PercentEncoding.h"

namespace platform::net {

std::string PercentEncode(std::string_view text, PercentEncodeOptions options) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // With dotSegmentsEncoded, ".." becomes "%2E%2E", while the dot in "a.b" stays.
  const bool onlyDots =
      options.dotSegmentsEncoded && !text.empty() && text.find_first_not_of('.') == std::string_view::npos;
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '_' || c == '~' || (c == '.' && !onlyDots);
    if (unreserved) {
      out += static_cast<char>(c);
    } else if (c == ' ' && options.spaceAsPlus) {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace platform::net
