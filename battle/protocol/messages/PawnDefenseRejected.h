#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A block was refused.
class PawnDefenseRejected : public NetMessage, public IClientMessage {
 public:
  PawnDefenseRejected() : NetMessage(IDs::PawnDefenseRejected) {}
  // The defender comes first.
  PawnDefenseRejected(int32_t defenderLivingID, int32_t attackerLivingID)
      : NetMessage(IDs::PawnDefenseRejected),
        AttackerLivingID(attackerLivingID),
        DefenderLivingID(defenderLivingID) {}

  // The attacker that was to be blocked.
  int32_t AttackerLivingID = 0;
  // The pawn whose block was refused.
  int32_t DefenderLivingID = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(PawnDefenseRejected, (NetMessage), (AttackerLivingID, DefenderLivingID), (), ())
};

}  // namespace Corvane
