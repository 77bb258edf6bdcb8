#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Extends the running turn timer.
class AddTurnTimer : public NetMessage, public IClientMessage {
 public:
  AddTurnTimer() : NetMessage(IDs::AddTurnTimer) {}
  explicit AddTurnTimer(float timeToAdd) : NetMessage(IDs::AddTurnTimer), TimeToAdd(timeToAdd) {}

  // Seconds added to the time left.
  float TimeToAdd = 0.0f;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(AddTurnTimer, (NetMessage), (TimeToAdd), (), ())
};

}  // namespace Corvane
