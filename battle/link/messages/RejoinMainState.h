/*
 * Brings a rejoining client back to the current turn and phase, including the attacks already
 * declared, through its own client handler.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Turn and phase snapshot on rejoin.
class RejoinMainState : public NetMessage, public IClientMessage {
 public:
  RejoinMainState() : NetMessage(IDs::RejoinMainState) {}

  int32_t PlayerLivingID = 0;
  int32_t CurrentPlayerTurnCount = 0;
  int32_t GlobalTurnCount = 0;
  // Living ids, not pawns: each has to be looked up in the client's state.
  std::vector<int32_t> AttackingPawns;
  int32_t PhaseStep = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(RejoinMainState, (NetMessage), (PlayerLivingID, CurrentPlayerTurnCount, GlobalTurnCount, AttackingPawns, PhaseStep), (), ())
};

}  // namespace Corvane
