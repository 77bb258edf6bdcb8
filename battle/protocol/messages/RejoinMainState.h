#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Turn and phase snapshot on rejoin.
class RejoinMainState : public NetMessage, public IClientMessage {
 public:
  RejoinMainState() : NetMessage(IDs::RejoinMainState) {}

  // The turn player.
  int32_t PlayerLivingID = 0;
  // The turn player's own turn counter.
  int32_t CurrentPlayerTurnCount = 0;
  // The battle's global turn number.
  int32_t GlobalTurnCount = 0;
  // The turn player's pawns currently set to attack.
  std::vector<int32_t> AttackingPawns;
  // The server's phase step counter.
  int32_t PhaseStep = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(RejoinMainState, (NetMessage), (PlayerLivingID, CurrentPlayerTurnCount, GlobalTurnCount, AttackingPawns, PhaseStep), (), ())
};

}  // namespace Corvane
