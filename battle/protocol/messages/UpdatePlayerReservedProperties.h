/*
 * Brings one player's standard, temporary and reserved mana to the client together with the cards
 * that hold the reserved part. Subject returns the player's living id for code that works through
 * ISubjectMessage.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A player's reserved mana and tricks.
class UpdatePlayerReservedProperties : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  UpdatePlayerReservedProperties() : NetMessage(IDs::UpdatePlayerReservedProperties) {}

  int32_t PlayerLivingID = 0;
  // Corresponds to Mana in UpdateMana; the described names differ, so the two messages are not
  // interchangeable field by field.
  int32_t StandardMana = 0;
  int32_t TemporaryMana = 0;
  int32_t ReservedMana = 0;
  // As in UpdateMana.
  std::vector<int32_t> ReservedTricks;
  // . The message has no maximum mana.
  int32_t SyncIndex = 0;

  int32_t Subject() const override { return PlayerLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(UpdatePlayerReservedProperties, (NetMessage), (PlayerLivingID, StandardMana, TemporaryMana, ReservedMana, ReservedTricks, SyncIndex), (), ())
};

}  // namespace Corvane
