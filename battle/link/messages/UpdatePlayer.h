/*
 * Carries a player's mana, health, turn and variables as absolute values rather than changes, and
 * applies them through its own client handler. The player is the subject.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "battle/graphs/BBVariables.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// A player's new state.
class UpdatePlayer : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  UpdatePlayer() : NetMessage(IDs::UpdatePlayer) {}

  int32_t LivingID = 0;
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  int32_t Mana = 0;
  int32_t MaxMana = 0;
  // Kept apart from Mana, so a reader who wants a total has to combine the fields.
  int32_t TemporaryMana = 0;
  int32_t ReservedMana = 0;
  int32_t Health = 0;
  int32_t Turn = 0;
  bool MarkedForDefeat = false;
  int32_t SyncIndex = 0;
  bool WaitForTasks = false;

  int32_t Subject() const override { return LivingID; }

  // A routine, so applying the state can take longer than one call.
  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(UpdatePlayer, (NetMessage), (LivingID, BBVariables, Mana, MaxMana, TemporaryMana, ReservedMana, Health, Turn, MarkedForDefeat, SyncIndex, WaitForTasks), (), ())
};

}  // namespace Corvane
