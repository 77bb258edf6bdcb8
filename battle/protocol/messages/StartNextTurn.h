#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A new turn begins.
class StartNextTurn : public NetMessage, public IClientMessage {
 public:
  StartNextTurn() : NetMessage(IDs::StartNextTurn) {}

  // The player whose turn begins.
  int32_t PlayerLivingID = 0;
  // The battle's global turn number from now on.
  int32_t CurrentTurnCount = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(StartNextTurn, (NetMessage), (PlayerLivingID, CurrentTurnCount), (), ())
};

}  // namespace Corvane
