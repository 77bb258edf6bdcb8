#pragma once

#include <cstdint>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The client is ready to start (no sender in the client).
class ReadyToStart : public NetMessage, public IServerMessage {
 public:
  ReadyToStart() : NetMessage(IDs::ReadyToStart) {}


  BOOST_DESCRIBE_CLASS(ReadyToStart, (NetMessage), (), (), ())
};

}  // namespace Corvane
