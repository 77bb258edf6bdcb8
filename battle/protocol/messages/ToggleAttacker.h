#pragma once

#include <cstdint>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The local player marks or unmarks an attacker.
class ToggleAttacker : public NetMessage, public IServerMessage {
 public:
  ToggleAttacker() : NetMessage(IDs::ToggleAttacker) {}
  ToggleAttacker(int32_t playerLivingId, int32_t pawnLivingId, bool isAttacking)
      : NetMessage(IDs::ToggleAttacker),
        PlayerLivingID(playerLivingId),
        PawnLivingID(pawnLivingId),
        IsAttacking(isAttacking) {}

  // The player who toggles.
  int32_t PlayerLivingID = 0;
  int32_t PawnLivingID = 0;
  // True: now an attacker; false: withdrawn.
  bool IsAttacking = false;

  BOOST_DESCRIBE_CLASS(ToggleAttacker, (NetMessage), (PlayerLivingID, PawnLivingID, IsAttacking), (), ())
};

}  // namespace Corvane
