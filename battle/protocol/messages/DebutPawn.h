/*
 * Tells the client to run one pawn's debut graphs, building on GraphMessage and naming the pawn as
 * its subject.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/GraphMessage.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"

namespace Corvane {

// Runs a pawn's debut graphs.
class DebutPawn : public GraphMessage, public IClientMessage, public ISubjectMessage {
 public:
  DebutPawn() : GraphMessage(IDs::DebutPawn) {}

  // The pawn.
  int32_t LivingID = 0;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  // Reflection sees a new field only once it is listed here.
  BOOST_DESCRIBE_CLASS(DebutPawn, (GraphMessage), (LivingID), (), ())
};

}  // namespace Corvane
