/*
 * Adds one pawn's living id to a graph message and reports that pawn as the message's subject.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/GraphMessage.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"

namespace Corvane {

// Runs a pawn's arrival graphs.
class OnSpawn : public GraphMessage, public IClientMessage, public ISubjectMessage {
 public:
  OnSpawn() : GraphMessage(IDs::OnSpawn) {}

  int32_t PawnLivingID = 0;

  int32_t Subject() const override { return PawnLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  // The described base is GraphMessage, so reflection goes through it instead of straight to
  // NetMessage.
  BOOST_DESCRIBE_CLASS(OnSpawn, (GraphMessage), (PawnLivingID), (), ())
};

}  // namespace Corvane
