#pragma once

#include <cstdint>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Whether a pawn died in the combat being shown.
class UpdatePawnDeathDuringCombatStatus : public NetMessage, public IClientMessage {
 public:
  UpdatePawnDeathDuringCombatStatus() : NetMessage(IDs::UpdatePawnDeathDuringCombatStatus) {}

  int32_t LivingID = 0;
  bool IsDead = false;

  BOOST_DESCRIBE_CLASS(UpdatePawnDeathDuringCombatStatus, (NetMessage), (LivingID, IsDead), (), ())
};

}  // namespace Corvane
