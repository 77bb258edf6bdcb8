#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The server is ready for the client's requests; its Timestamp is the server clock.
class BeginAcceptingMessages : public NetMessage, public IClientMessage {
 public:
  BeginAcceptingMessages() : NetMessage(IDs::BeginAcceptingMessages) {}

  int32_t PlayerLivingID = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(BeginAcceptingMessages, (NetMessage), (PlayerLivingID), (), ())
};

}  // namespace Corvane
