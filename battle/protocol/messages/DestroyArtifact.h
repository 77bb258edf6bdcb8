/*
 * Tells the client that one artifact is destroyed, as a graph message that also names the
 * artifact's player.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/GraphMessage.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"

namespace Corvane {

// An artifact is destroyed.
class DestroyArtifact : public GraphMessage, public IClientMessage, public ISubjectMessage {
 public:
  DestroyArtifact() : GraphMessage(IDs::DestroyArtifact) {}

  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;

  // The subject is the artifact, not its player; it is 0 until LivingID is set.
  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(DestroyArtifact, (GraphMessage), (LivingID, PlayerLivingID), (), ())
};

}  // namespace Corvane
