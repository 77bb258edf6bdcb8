#pragma once

#include <cstdint>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A player leaves the match (no sender in the client).
class LeftMatch : public NetMessage, public IServerMessage {
 public:
  LeftMatch() : NetMessage(IDs::LeftMatch) {}

  // The player who leaves.
  int32_t PlayerLivingID = 0;
  // The departure was a disconnection.
  bool Disconnected = false;

  BOOST_DESCRIBE_CLASS(LeftMatch, (NetMessage), (PlayerLivingID, Disconnected), (), ())
};

}  // namespace Corvane
