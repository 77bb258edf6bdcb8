#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// A new pawn arrives.
class SpawnPawn : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  SpawnPawn() : NetMessage(IDs::SpawnPawn) {}

  // The pawn's definition (template id).
  std::string Definition;
  // Current health.
  int32_t Health = 0;
  // Canon (printed) health.
  int32_t MaxHealth = 0;
  // Canon power.
  int32_t Power = 0;
  // Living id of the new pawn.
  int32_t LivingID = 0;
  // Owning player.
  int32_t PlayerLivingID = 0;
  // Slot in the owner's pawn row.
  int32_t FieldIndex = 0;
  // The pawn's variable map.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  // The card the pawn was played from; null when there is no source card.
  std::optional<int32_t> CardLivingID;
  // The arrival is the Undead keyword at work; the board position is looked up with it.
  bool IsPerformingUndead = false;
  // The pawn's graph ids, in its graph host's order.
  std::vector<std::string> graphIds;
  // The turn number of the arrival.
  int32_t TurnSpawned = 0;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(SpawnPawn, (NetMessage), (Definition, Health, MaxHealth, Power, LivingID, PlayerLivingID, FieldIndex, BBVariables, CardLivingID, IsPerformingUndead, graphIds, TurnSpawned), (), ())
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::SpawnPawn);
