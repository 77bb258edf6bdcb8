/*
 * Reports a deck's size after and before a change, with the player as subject.
 */
#pragma once

#include <cstdint>

#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// A player's deck size changed.
class UpdatePlayerDeckSize : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  UpdatePlayerDeckSize() : NetMessage(IDs::UpdatePlayerDeckSize) {}

  int32_t LivingID = 0;
  int32_t DeckSize = 0;
  // Lets the reader get the change without stored state: 29 now and 30 before means one card
  // fewer.
  int32_t PrevDeckSize = 0;

  int32_t Subject() const override { return LivingID; }

  BOOST_DESCRIBE_CLASS(UpdatePlayerDeckSize, (NetMessage), (LivingID, DeckSize, PrevDeckSize), (), ())
};

}  // namespace Corvane
