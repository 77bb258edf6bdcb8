/*
 * Names both sides of the defence, the phase step, the attacking pawns and a map from an id to a
 * list of ids.
 */
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The defence phase begins.
class BeginDefense : public NetMessage, public IClientMessage {
 public:
  BeginDefense() : NetMessage(IDs::BeginDefense) {}

  int32_t PhaseStep = 0;
  int32_t AttackingPlayerID = 0;
  int32_t DefendingPlayerID = 0;
  std::vector<int32_t> AttackingPawns;
  // Iteration order is unspecified, so anything that depends on order needs AttackingPawns, which
  // keeps its own.
  std::unordered_map<int32_t, std::vector<int32_t>> DefendPawnDict;

  BOOST_DESCRIBE_CLASS(BeginDefense, (NetMessage), (PhaseStep, AttackingPlayerID, DefendingPlayerID, AttackingPawns, DefendPawnDict), (), ())
};

}  // namespace Corvane
