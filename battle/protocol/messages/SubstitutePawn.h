#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A pawn goes to the bench.
class SubstitutePawn : public NetMessage, public IClientMessage {
 public:
  SubstitutePawn() : NetMessage(IDs::SubstitutePawn) {}

  // The pawn that goes to the bench.
  int32_t PawnLivingID = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(SubstitutePawn, (NetMessage), (PawnLivingID), (), ())
};

}  // namespace Corvane
