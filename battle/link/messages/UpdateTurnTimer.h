#pragma once

#include <cstdint>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Restarts the turn timer for a given turn.
class UpdateTurnTimer : public NetMessage, public IClientMessage {
 public:
  UpdateTurnTimer() : NetMessage(IDs::UpdateTurnTimer) {}

  float TurnTimerLength = 0.0f;
  float UrgentTime = 0.0f;
  int32_t GlobalTurn = 0;

  BOOST_DESCRIBE_CLASS(UpdateTurnTimer, (NetMessage), (TurnTimerLength, UrgentTime, GlobalTurn), (), ())
};

}  // namespace Corvane
