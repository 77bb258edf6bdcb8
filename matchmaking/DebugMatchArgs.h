#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "platform/json/JsonSpec.h"

namespace Corvane::Scripts::Net {

// Development settings of a match request: which bot and puppet the server
// plays, and a replay to embed. {"botIndex":0,"puppetIndex":4,"embeddedReplay":null}
struct DebugMatchArgs {
  int32_t BotIndex = 0;
  int32_t PuppetIndex = 0;
  std::optional<std::string> EmbeddedReplay;
};
BOOST_DESCRIBE_STRUCT(DebugMatchArgs, (), (BotIndex, PuppetIndex, EmbeddedReplay))
CORVANE_JSON(DebugMatchArgs, CamelCase)

}  // namespace Corvane::Scripts::Net
