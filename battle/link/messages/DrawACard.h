/*
 * Names the drawing player and the card, whether the card goes to the hand, and two timing values.
 */
#pragma once

#include <cstdint>

#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The draw animation of one card.
class DrawACard : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  DrawACard() : NetMessage(IDs::DrawACard) {}

  int32_t PlayerLivingID = 0;
  int32_t LivingCardID = 0;
  bool GoingToHand = false;
  float RevealTime = 0.0f;
  float DrawInterval = 0.0f;

  // The card is the subject, so draws by the same player have different subjects when the cards
  // differ.
  int32_t Subject() const override { return LivingCardID; }

  BOOST_DESCRIBE_CLASS(DrawACard, (NetMessage), (PlayerLivingID, LivingCardID, GoingToHand, RevealTime, DrawInterval), (), ())
};

}  // namespace Corvane
