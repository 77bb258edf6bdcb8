#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The player pressed the pass button.
class MoveToNextState : public NetMessage, public IServerMessage {
 public:
  MoveToNextState() : NetMessage(IDs::MoveToNextState) {}

  // The last phase step the client received.
  int32_t PhaseStep = 0;
  // The pressing player.
  int32_t PlayerLivingID = 0;
  // That player's own turn counter (CurrentTurn of the player object).
  int32_t WhichTurn = 0;
  // Living ids of the player's pawns that are set to attack; filled only when the phase before the press
  // was Main or no phase was given, null otherwise.
  std::optional<std::vector<int32_t>> AttackingPawns;

  BOOST_DESCRIBE_CLASS(MoveToNextState, (NetMessage), (PhaseStep, PlayerLivingID, WhichTurn, AttackingPawns), (), ())
};

}  // namespace Corvane
