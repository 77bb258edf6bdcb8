#pragma once

#include <cstdint>
#include <memory>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// An artifact's new variable map.
class SendArtifactBlackboard : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  SendArtifactBlackboard() : NetMessage(IDs::SendArtifactBlackboard) {}

  // "PlayerLivingID" (int, its player; carried, not read by the client) and "BBVariables" (BBVariables).
  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;
  std::shared_ptr<::Corvane::BBVariables> BBVariables;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(SendArtifactBlackboard, (NetMessage), (LivingID, PlayerLivingID, BBVariables), (), ())
};

}  // namespace Corvane
