#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Sets a player's choosing flag.
class TogglePlayerCardSelect : public NetMessage, public IClientMessage {
 public:
  TogglePlayerCardSelect() : NetMessage(IDs::TogglePlayerCardSelect) {}

  // The player concerned.
  int32_t PlayerLivingID = 0;
  // New value of the player's choosing flag.
  bool SetActive = false;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(TogglePlayerCardSelect, (NetMessage), (PlayerLivingID, SetActive), (), ())
};

}  // namespace Corvane
