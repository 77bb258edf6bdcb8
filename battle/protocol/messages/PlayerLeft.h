/*
 * Carries one player id to the client, where ProcessMessageClient handles it as an engine routine.
 * It has no Subject(), so the id is read from the field itself.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The opponent left.
class PlayerLeft : public NetMessage, public IClientMessage {
 public:
  PlayerLeft() : NetMessage(IDs::PlayerLeft) {}

  // The player who left.
  int32_t PlayerLivingID = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(PlayerLeft, (NetMessage), (PlayerLivingID), (), ())
};

}  // namespace Corvane
