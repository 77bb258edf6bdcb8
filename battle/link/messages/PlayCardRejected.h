/*
 * Pairs the refused card with a disabled flag and two separate mana figures. The card is the
 * message's subject.
 */
#pragma once

#include <cstdint>

#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// A card's play was refused.
class PlayCardRejected : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  PlayCardRejected() : NetMessage(IDs::PlayCardRejected) {}

  int32_t LivingID = 0;
  bool IsDisabled = false;
  int32_t StandardMana = 0;
  int32_t TemporaryMana = 0;

  int32_t Subject() const override { return LivingID; }

  // Boost.Describe sees just the members listed here, so a new field must be added to the list.
  BOOST_DESCRIBE_CLASS(PlayCardRejected, (NetMessage), (LivingID, IsDisabled, StandardMana, TemporaryMana), (), ())
};

}  // namespace Corvane
