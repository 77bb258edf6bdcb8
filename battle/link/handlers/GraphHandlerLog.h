#pragma once

// The log lines of the graph message handlers: a message whose address
// names nothing is logged under one tag and skipped.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/Log.h"
#include "platform/json/JsonError.h"

namespace Corvane::GraphHandlerLog {

inline constexpr std::string_view kTag = "GraphSync";

// A text from the wire, cut short for the log line.
inline std::string Quote(std::string_view text) {
  bool cut = false;
  std::string out = platform::json::detail::PathName(text, cut);
  return cut ? out + "..." : out;
}

inline void Skip(std::string_view what, const std::string& graphId, int32_t owner) {
  Tolvar::Log::Warn(
      kTag, std::string(what) + " skipped: graph " + Quote(graphId) + " of object " + std::to_string(owner));
}

}  // namespace Corvane::GraphHandlerLog
