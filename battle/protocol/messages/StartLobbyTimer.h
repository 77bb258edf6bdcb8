#pragma once

#include <cstdint>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A server-side record the client never builds.
class StartLobbyTimer : public NetMessage, public IServerMessage {
 public:
  // Only the server builds this message: constructing one throws.
  StartLobbyTimer();


  BOOST_DESCRIBE_CLASS(StartLobbyTimer, (NetMessage), (), (), ())
};

}  // namespace Corvane
