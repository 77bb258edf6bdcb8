#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"

namespace Corvane {

class ClientStateBehaviour;
class NetMessage;

// Runs one battle message completely: its nested graph messages first (each
// with its own watchdog), then its own handler inside the safe routine
// wrapper, so a failure at any depth is logged under loggingTag and ends
// only that level. A watchdog logs once when the message takes longer than
// 20 seconds of game time; the handler goes on.
struct ProcessMessageTool {
  static constexpr float ProcessTimeoutSeconds = 20.0f;

  static engine::Routine Process(std::shared_ptr<NetMessage> message, ClientStateBehaviour* state,
                                 std::string loggingTag);
  // The same for a message at graph-nesting depth `depth` (1: a message of
  // the stream); nested messages past the wire's limit are skipped.
  static engine::Routine Process(std::shared_ptr<NetMessage> message, ClientStateBehaviour* state,
                                 std::string loggingTag, int32_t depth);
  static engine::Routine CheckForProcessTimeout(std::shared_ptr<NetMessage> message);
};

}  // namespace Corvane
