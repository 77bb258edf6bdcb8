#pragma once

#include <cstdint>

#include "battle/link/GraphMessage.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"

namespace Corvane {

// Runs a pawn's spell-ward graphs.
class SpellwardPawn : public GraphMessage, public IClientMessage, public ISubjectMessage {
 public:
  SpellwardPawn() : GraphMessage(IDs::SpellwardPawn) {}

  // The pawn.
  int32_t LivingID = 0;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(SpellwardPawn, (GraphMessage), (LivingID), (), ())
};

}  // namespace Corvane
