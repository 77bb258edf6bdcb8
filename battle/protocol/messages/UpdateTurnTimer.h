#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Restarts the turn timer for a given turn.
class UpdateTurnTimer : public NetMessage, public IClientMessage {
 public:
  UpdateTurnTimer() : NetMessage(IDs::UpdateTurnTimer) {}
  UpdateTurnTimer(float turnTimerLength, float urgentTime, int32_t globalTurn)
      : NetMessage(IDs::UpdateTurnTimer),
        TurnTimerLength(turnTimerLength),
        UrgentTime(urgentTime),
        GlobalTurn(globalTurn) {}

  // Seconds on the timer.
  float TurnTimerLength = 0.0f;
  // Seconds before the end at which the urgent countdown begins.
  float UrgentTime = 0.0f;
  // The global turn number the timer belongs to.
  int32_t GlobalTurn = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(UpdateTurnTimer, (NetMessage), (TurnTimerLength, UrgentTime, GlobalTurn), (), ())
};

}  // namespace Corvane
