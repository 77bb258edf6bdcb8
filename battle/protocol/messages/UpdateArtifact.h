#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// An artifact's new stats.
class UpdateArtifact : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  UpdateArtifact() : NetMessage(IDs::UpdateArtifact) {}

  // The artifact.
  int32_t LivingID = 0;
  // Its owner (not read by the client).
  int32_t PlayerLivingID = 0;
  int32_t Health = 0;
  // Canon health.
  int32_t MaxHealth = 0;
  int32_t LastTurnActivated = 0;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(UpdateArtifact, (NetMessage), (LivingID, PlayerLivingID, Health, MaxHealth, LastTurnActivated), (), ())
};

}  // namespace Corvane
