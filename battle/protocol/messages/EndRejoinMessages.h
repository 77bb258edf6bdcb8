#pragma once

#include <cstdint>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Closes the snapshot of a rejoined match.
class EndRejoinMessages : public NetMessage, public IClientMessage {
 public:
  EndRejoinMessages() : NetMessage(IDs::EndRejoinMessages) {}

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(EndRejoinMessages, (NetMessage), (), (), ())
};

}  // namespace Corvane
