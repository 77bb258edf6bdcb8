#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Whether a pawn died in the combat being shown.
class UpdatePawnDeathDuringCombatStatus : public NetMessage, public IClientMessage {
 public:
  UpdatePawnDeathDuringCombatStatus() : NetMessage(IDs::UpdatePawnDeathDuringCombatStatus) {}

  // The pawn.
  int32_t LivingID = 0;
  // Whether it has died in the combat being shown.
  bool IsDead = false;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(UpdatePawnDeathDuringCombatStatus, (NetMessage), (LivingID, IsDead), (), ())
};

}  // namespace Corvane
