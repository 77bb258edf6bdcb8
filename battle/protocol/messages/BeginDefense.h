#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The defence phase begins.
class BeginDefense : public NetMessage, public IClientMessage {
 public:
  BeginDefense() : NetMessage(IDs::BeginDefense) {}

  // The server's phase step counter.
  int32_t PhaseStep = 0;
  int32_t AttackingPlayerID = 0;
  int32_t DefendingPlayerID = 0;
  std::vector<int32_t> AttackingPawns;
  // For each pawn of the defender that may block: the attackers it may NOT block; a pawn absent from the
  // map may not block at all (JSON object keyed by the pawn's living id in decimal).
  std::unordered_map<int32_t, std::vector<int32_t>> DefendPawnDict;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(BeginDefense, (NetMessage),
                       (PhaseStep, AttackingPlayerID, DefendingPlayerID, AttackingPawns, DefendPawnDict), (),
                       ())
};

}  // namespace Corvane
