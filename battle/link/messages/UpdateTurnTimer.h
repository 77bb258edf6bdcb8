/*
 * Carries a timer's length, its urgent time and the global turn it belongs to, then applies them
 * through its own client handler.
 */
#pragma once

#include <cstdint>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Restarts the turn timer for a given turn.
class UpdateTurnTimer : public NetMessage, public IClientMessage {
 public:
  UpdateTurnTimer() : NetMessage(IDs::UpdateTurnTimer) {}
  // Parameters follow the field order; the two floats are adjacent, so swapping them still
  // compiles.
  UpdateTurnTimer(float turnTimerLength, float urgentTime, int32_t globalTurn)
      : NetMessage(IDs::UpdateTurnTimer),
        TurnTimerLength(turnTimerLength),
        UrgentTime(urgentTime),
        GlobalTurn(globalTurn) {}

  float TurnTimerLength = 0.0f;
  float UrgentTime = 0.0f;
  int32_t GlobalTurn = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(UpdateTurnTimer, (NetMessage), (TurnTimerLength, UrgentTime, GlobalTurn), (), ())
};

}  // namespace Corvane
