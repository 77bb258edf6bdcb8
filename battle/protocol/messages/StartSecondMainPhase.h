#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The second main phase after combat opens.
class StartSecondMainPhase : public NetMessage, public IClientMessage {
 public:
  StartSecondMainPhase() : NetMessage(IDs::StartSecondMainPhase) {}

  // The turn player.
  int32_t PlayerLivingID = 0;
  // The server's phase step counter.
  int32_t PhaseStep = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(StartSecondMainPhase, (NetMessage), (PlayerLivingID, PhaseStep), (), ())
};

}  // namespace Corvane
