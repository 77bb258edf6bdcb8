#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Shows a pawn's attacker mark.
class ShowAttacker : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  ShowAttacker() : NetMessage(IDs::ShowAttacker) {}
  ShowAttacker(int32_t attackPawnID, bool isAttacking, bool updateForOwner, bool forceAttackPosition)
      : NetMessage(IDs::ShowAttacker),
        PawnLivingID(attackPawnID),
        IsAttacking(isAttacking),
        UpdateForOwner(updateForOwner),
        ForceAttackPosition(forceAttackPosition) {}

  int32_t PawnLivingID = 0;
  // Marked as attacker or not.
  bool IsAttacking = false;
  // Also update the pawn's own selection, animation and reaction (the owner's view).
  bool UpdateForOwner = false;
  // Move the pawn to its attack position even when it is the local player's.
  bool ForceAttackPosition = false;

  int32_t Subject() const override { return PawnLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(ShowAttacker, (NetMessage),
                       (PawnLivingID, IsAttacking, UpdateForOwner, ForceAttackPosition), (), ())
};

}  // namespace Corvane
