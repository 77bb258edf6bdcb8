#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The active player has nothing left to do.
class OutOfActions : public NetMessage, public IClientMessage {
 public:
  OutOfActions() : NetMessage(IDs::OutOfActions) {}

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(OutOfActions, (NetMessage), (), (), ())
};

}  // namespace Corvane
