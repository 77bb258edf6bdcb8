#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/GraphMessage.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// A new artifact arrives.
class SpawnArtifact : public GraphMessage, public IClientMessage, public ISubjectMessage {
 public:
  SpawnArtifact() : GraphMessage(IDs::SpawnArtifact) {}

  // The artifact's definition.
  std::string Definition;
  // Current health.
  int32_t Health = 0;
  // Canon health.
  int32_t MaxHealth = 0;
  // Living id of the new artifact.
  int32_t LivingID = 0;
  // Owning player.
  int32_t PlayerLivingID = 0;
  // The last turn in which it was activated.
  int32_t LastTurnActivated = 0;
  // Its variable map.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  // Create the artifact without showing it and without running its arrival graphs.
  bool HideOnClient = false;
  std::vector<std::string> graphIds;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(SpawnArtifact, (GraphMessage), (Definition, Health, MaxHealth, LivingID, PlayerLivingID, LastTurnActivated, BBVariables, HideOnClient, graphIds), (), ())
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::SpawnArtifact);
