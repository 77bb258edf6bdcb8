#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Corvane {

// What the client refuses to send as a display name before the server
// judges it: text that is not UTF-8, holds control characters, is blank, or
// is far longer than any display name. Everything else is the server's to
// judge (its refusals come back as the display-name errors).
struct DisplayNameRules {
  // Generous: the server's own limit is far below it.
  static constexpr std::size_t kMaxCodePoints = 256;

  // "" when name may be sent, else why not (for the log; no name in it).
  static std::string Refusal(std::string_view name);
};

}  // namespace Corvane
