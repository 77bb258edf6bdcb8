#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Closes the snapshot of a rejoined match.
class EndRejoinMessages : public NetMessage, public IClientMessage {
 public:
  EndRejoinMessages() : NetMessage(IDs::EndRejoinMessages) {}

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(EndRejoinMessages, (NetMessage), (), (), ())
};

}  // namespace Corvane
