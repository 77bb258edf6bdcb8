#pragma once

#include <cstdint>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The active player has nothing left to do.
class OutOfActions : public NetMessage, public IClientMessage {
 public:
  OutOfActions() : NetMessage(IDs::OutOfActions) {}

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(OutOfActions, (NetMessage), (), (), ())
};

}  // namespace Corvane
