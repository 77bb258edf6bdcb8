#pragma once

#include <cstdint>

#include "battle/link/IServerMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The client is ready to start (no sender in the client).
class ReadyToStart : public NetMessage, public IServerMessage {
 public:
  ReadyToStart() : NetMessage(IDs::ReadyToStart) {}


  BOOST_DESCRIBE_CLASS(ReadyToStart, (NetMessage), (), (), ())
};

}  // namespace Corvane
