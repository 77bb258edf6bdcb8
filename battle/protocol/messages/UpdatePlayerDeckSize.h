#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A player's deck size changed.
class UpdatePlayerDeckSize : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  UpdatePlayerDeckSize() : NetMessage(IDs::UpdatePlayerDeckSize) {}

  // The player.
  int32_t LivingID = 0;
  // Cards left in the deck.
  int32_t DeckSize = 0;
  // The count before the change.
  int32_t PrevDeckSize = 0;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(UpdatePlayerDeckSize, (NetMessage), (LivingID, DeckSize, PrevDeckSize), (), ())
};

}  // namespace Corvane
