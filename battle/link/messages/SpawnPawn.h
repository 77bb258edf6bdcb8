/*
 * Gives the client what it needs to set up a new pawn: stats, owner, board slot, variables and
 * graph ids. The class overrides the client handler, which runs as a routine.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/graphs/BBVariables.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// A new pawn arrives.
class SpawnPawn : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  SpawnPawn() : NetMessage(IDs::SpawnPawn) {}

  std::string Definition;
  int32_t Health = 0;
  int32_t MaxHealth = 0;
  int32_t Power = 0;
  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;
  int32_t FieldIndex = 0;
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  // Empty when no card is linked to the pawn, which is distinct from an id of 0.
  std::optional<int32_t> CardLivingID;
  // The board places a pawn that the Undead keyword brings back differently.
  bool IsPerformingUndead = false;
  std::vector<std::string> graphIds;
  int32_t TurnSpawned = 0;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(SpawnPawn, (NetMessage), (Definition, Health, MaxHealth, Power, LivingID, PlayerLivingID, FieldIndex, BBVariables, CardLivingID, IsPerformingUndead, graphIds, TurnSpawned), (), ())
};

}  // namespace Corvane
