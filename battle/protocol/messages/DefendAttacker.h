#pragma once

#include <cstdint>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// The local player blocks an attacker.
class DefendAttacker : public NetMessage, public IServerMessage {
 public:
  DefendAttacker() : NetMessage(IDs::DefendAttacker) {}
  DefendAttacker(int32_t attackerId, int32_t defenderId)
      : NetMessage(IDs::DefendAttacker), AttackerID(attackerId), DefenderID(defenderId) {}

  // Living id of the attacking pawn.
  int32_t AttackerID = 0;
  // Living id of the blocking pawn.
  int32_t DefenderID = 0;

  BOOST_DESCRIBE_CLASS(DefendAttacker, (NetMessage), (AttackerID, DefenderID), (), ())
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::DefendAttacker);
