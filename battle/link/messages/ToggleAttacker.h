#pragma once

#include <cstdint>

#include "battle/link/IServerMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The local player marks or unmarks an attacker.
class ToggleAttacker : public NetMessage, public IServerMessage {
 public:
  ToggleAttacker() : NetMessage(IDs::ToggleAttacker) {}

  // The player who toggles.
  int32_t PlayerLivingID = 0;
  int32_t PawnLivingID = 0;
  // True: now an attacker; false: withdrawn.
  bool IsAttacking = false;

  BOOST_DESCRIBE_CLASS(ToggleAttacker, (NetMessage), (PlayerLivingID, PawnLivingID, IsAttacking), (), ())
};

}  // namespace Corvane
