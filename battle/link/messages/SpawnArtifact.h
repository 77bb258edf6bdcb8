/*
 * Gives the client the starting state of a new artifact: definition, health, owner, variables and
 * graph ids. It is a graph message, while SpawnPawn derives from NetMessage directly.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/graphs/BBVariables.h"
#include "battle/link/GraphMessage.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"

namespace Corvane {

// A new artifact arrives.
class SpawnArtifact : public GraphMessage, public IClientMessage, public ISubjectMessage {
 public:
  SpawnArtifact() : GraphMessage(IDs::SpawnArtifact) {}

  std::string Definition;
  int32_t Health = 0;
  int32_t MaxHealth = 0;
  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;
  int32_t LastTurnActivated = 0;
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  bool HideOnClient = false;
  std::vector<std::string> graphIds;

  // The subject is the new artifact's own id; its owner is found in PlayerLivingID.
  int32_t Subject() const override { return LivingID; }

  BOOST_DESCRIBE_CLASS(SpawnArtifact, (GraphMessage), (Definition, Health, MaxHealth, LivingID, PlayerLivingID, LastTurnActivated, BBVariables, HideOnClient, graphIds), (), ())
};

}  // namespace Corvane
