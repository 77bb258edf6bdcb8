#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A pawn changes sides.
class SwitchPawnOwnership : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  SwitchPawnOwnership() : NetMessage(IDs::SwitchPawnOwnership) {}

  int32_t PawnLivingID = 0;
  // The owner it leaves.
  int32_t OldPlayerLivingID = 0;
  // The owner it joins.
  int32_t NewPlayerLivingID = 0;
  // Its slot in the new owner's pawn row.
  int32_t NewFieldIndex = 0;

  int32_t Subject() const override { return PawnLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(SwitchPawnOwnership, (NetMessage), (PawnLivingID, OldPlayerLivingID, NewPlayerLivingID, NewFieldIndex), (), ())
};

}  // namespace Corvane
