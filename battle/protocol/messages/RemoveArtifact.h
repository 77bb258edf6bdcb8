/*
 * Names the artifact to take off its row and the player that goes with it. The artifact's id
 * travels in PawnLivingID, and Subject() returns that field, not the player's id.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// An artifact leaves its row.
class RemoveArtifact : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  RemoveArtifact() : NetMessage(IDs::RemoveArtifact) {}

  int32_t PawnLivingID = 0;
  int32_t PlayerLivingID = 0;

  int32_t Subject() const override { return PawnLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  // Boost.Describe sees only the members listed here, so a new field must be added to this list
  // too.
  BOOST_DESCRIBE_CLASS(RemoveArtifact, (NetMessage), (PawnLivingID, PlayerLivingID), (), ())
};

}  // namespace Corvane
