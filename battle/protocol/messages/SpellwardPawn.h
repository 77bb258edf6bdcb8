/*
 * Adds a single pawn id to what GraphMessage carries, and reports that pawn as the subject to code
 * that reads messages through ISubjectMessage.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/GraphMessage.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"

namespace Corvane {

// Runs a pawn's spell-ward graphs.
class SpellwardPawn : public GraphMessage, public IClientMessage, public ISubjectMessage {
 public:
  SpellwardPawn() : GraphMessage(IDs::SpellwardPawn) {}

  // The pawn.
  int32_t LivingID = 0;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  // Only LivingID is listed here; inherited members are reached through the GraphMessage base.
  BOOST_DESCRIBE_CLASS(SpellwardPawn, (GraphMessage), (LivingID), (), ())
};

}  // namespace Corvane
