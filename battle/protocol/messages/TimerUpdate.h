#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Restarts the turn timer.
class TimerUpdate : public NetMessage, public IClientMessage {
 public:
  TimerUpdate() : NetMessage(IDs::TimerUpdate) {}

  // Seconds on the timer.
  float TurnTimerLength = 0.0f;
  // Seconds before the end at which the urgent countdown begins.
  float CountdownLength = 0.0f;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(TimerUpdate, (NetMessage), (TurnTimerLength, CountdownLength), (), ())
};

}  // namespace Corvane
