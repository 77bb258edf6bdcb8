#pragma once

#include <cstdint>
#include <optional>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// Activates an artifact.
class ActivateArtifact : public NetMessage, public IServerMessage {
 public:
  ActivateArtifact() : NetMessage(IDs::ActivateArtifact) {}
  ActivateArtifact(std::optional<int32_t> targetLivingID, int32_t artifactLivingID)
      : NetMessage(IDs::ActivateArtifact),
        TargetLivingID(targetLivingID),
        ArtifactLivingID(artifactLivingID) {}

  // The target of a targetable artifact; null otherwise.
  std::optional<int32_t> TargetLivingID;
  // The artifact to activate.
  int32_t ArtifactLivingID = 0;

  BOOST_DESCRIBE_CLASS(ActivateArtifact, (NetMessage), (TargetLivingID, ArtifactLivingID), (), ())
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::ActivateArtifact);
