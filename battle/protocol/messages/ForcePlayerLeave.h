#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The server removes this player from the battle.
class ForcePlayerLeave : public NetMessage, public IClientMessage {
 public:
  ForcePlayerLeave() : NetMessage(IDs::ForcePlayerLeave) {}

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(ForcePlayerLeave, (NetMessage), (), (), ())
};

}  // namespace Corvane
