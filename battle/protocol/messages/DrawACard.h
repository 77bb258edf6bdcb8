#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The draw animation of one card.
class DrawACard : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  DrawACard() : NetMessage(IDs::DrawACard) {}

  // The drawing player (the card's player).
  int32_t PlayerLivingID = 0;
  // The drawn card.
  int32_t LivingCardID = 0;
  // For the local player: play the draw animation toward the hand; false holds the card where it is.
  bool GoingToHand = false;
  // Seconds the local player's drawn card stays revealed; -1 means the card tuning's CardDrawRevealTime.
  float RevealTime = 0.0f;
  // Seconds to wait after the draw; -1 means the card tuning's CardDrawInterval.
  float DrawInterval = 0.0f;

  int32_t Subject() const override { return LivingCardID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(DrawACard, (NetMessage),
                       (PlayerLivingID, LivingCardID, GoingToHand, RevealTime, DrawInterval), (), ())
};

}  // namespace Corvane
