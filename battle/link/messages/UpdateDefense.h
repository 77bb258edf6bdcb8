/*
 * Sends the attacking player, the attackers and the block assignments together in one message.
 */
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The blocks of the defence.
class UpdateDefense : public NetMessage, public IClientMessage {
 public:
  UpdateDefense() : NetMessage(IDs::UpdateDefense) {}

  int32_t AttackingPlayerID = 0;
  std::vector<int32_t> AttackingPawns;
  // Each key holds a list, so one pawn id can map to several others. Iteration order is
  // unspecified.
  std::unordered_map<int32_t, std::vector<int32_t>> DefendPawnDict;

  BOOST_DESCRIBE_CLASS(UpdateDefense, (NetMessage), (AttackingPlayerID, AttackingPawns, DefendPawnDict), (), ())
};

}  // namespace Corvane
