/*
 * Sends the server the player's id, phase step and turn number, with an optional list of
 * attackers.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/link/IServerMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The player pressed the pass button.
class MoveToNextState : public NetMessage, public IServerMessage {
 public:
  MoveToNextState() : NetMessage(IDs::MoveToNextState) {}

  int32_t PhaseStep = 0;
  int32_t PlayerLivingID = 0;
  int32_t WhichTurn = 0;
  // An absent list and an empty one are different values, so a sender must choose which it means.
  std::optional<std::vector<int32_t>> AttackingPawns;

  BOOST_DESCRIBE_CLASS(MoveToNextState, (NetMessage), (PhaseStep, PlayerLivingID, WhichTurn, AttackingPawns), (), ())
};

}  // namespace Corvane
