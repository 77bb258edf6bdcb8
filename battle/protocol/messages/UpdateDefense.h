#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The blocks of the defence.
class UpdateDefense : public NetMessage, public IClientMessage {
 public:
  UpdateDefense() : NetMessage(IDs::UpdateDefense) {}

  int32_t AttackingPlayerID = 0;
  // The pawns that attack, by living id.
  std::vector<int32_t> AttackingPawns;
  // For each defending pawn (key, a living id written as a JSON object key), the attacking pawns it blocks.
  std::unordered_map<int32_t, std::vector<int32_t>> DefendPawnDict;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(UpdateDefense, (NetMessage), (AttackingPlayerID, AttackingPawns, DefendPawnDict), (), ())
};

}  // namespace Corvane
