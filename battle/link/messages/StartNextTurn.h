/*
 * Names the player whose turn begins and the turn count, then applies them through its own client
 * handler.
 */
#pragma once

#include <cstdint>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// A new turn begins.
class StartNextTurn : public NetMessage, public IClientMessage {
 public:
  StartNextTurn() : NetMessage(IDs::StartNextTurn) {}

  int32_t PlayerLivingID = 0;
  int32_t CurrentTurnCount = 0;

  // Returns a routine, so the handling can wait on other routines.
  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(StartNextTurn, (NetMessage), (PlayerLivingID, CurrentTurnCount), (), ())
};

}  // namespace Corvane
