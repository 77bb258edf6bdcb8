/*
 * Names one pawn for the client to take off its row, with a flag that travels beside the id.
 * Subject() reports the pawn.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A pawn leaves its row.
class RemovePawn : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  RemovePawn() : NetMessage(IDs::RemovePawn) {}

  int32_t PawnLivingID = 0;
  // Stays false unless set, so a default-built message does not ask for a position update.
  bool ShouldUpdatePawnPositions = false;

  int32_t Subject() const override { return PawnLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(RemovePawn, (NetMessage), (PawnLivingID, ShouldUpdatePawnPositions), (), ())
};

}  // namespace Corvane
