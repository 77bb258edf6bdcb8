#pragma once

#include <string>
#include <string_view>

namespace platform::net {

struct PercentEncodeOptions {
  // Form encoding: a space becomes "+" instead of "%20".
  bool spaceAsPlus = false;
  // A path segment made only of dots ("." or "..") is encoded whole, so it
  // can never climb the path.
  bool dotSegmentsEncoded = false;
};

// Percent-encodes every byte outside the unreserved set of RFC 3986
// (letters, digits, "-", ".", "_", "~"), with upper-case hex digits.
std::string PercentEncode(std::string_view text, PercentEncodeOptions options = {});

}  // namespace platform::net
