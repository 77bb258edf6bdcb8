#pragma once

#include <cstdint>
#include <memory>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A player's new state.
class UpdatePlayer : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  UpdatePlayer() : NetMessage(IDs::UpdatePlayer) {}

  // The player.
  int32_t LivingID = 0;
  // The player's new variable map.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  // Standard mana.
  int32_t Mana = 0;
  // Maximum mana.
  int32_t MaxMana = 0;
  int32_t TemporaryMana = 0;
  int32_t ReservedMana = 0;
  // Hero health.
  int32_t Health = 0;
  // The player's current turn number.
  int32_t Turn = 0;
  // The player is marked for defeat (stored on the player).
  bool MarkedForDefeat = false;
  // Sync index of the update; 0 means always apply.
  int32_t SyncIndex = 0;
  // Wait for every routine tracked by the hub before applying.
  bool WaitForTasks = false;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(UpdatePlayer, (NetMessage), (LivingID, BBVariables, Mana, MaxMana, TemporaryMana, ReservedMana, Health, Turn, MarkedForDefeat, SyncIndex, WaitForTasks), (), ())
};

}  // namespace Corvane
