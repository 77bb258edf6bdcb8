/*
 * Tells the client which pawn blocks which attacker, as one pair of living ids.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Shows the opponent's block.
class DrawBlockerReticle : public NetMessage, public IClientMessage {
 public:
  DrawBlockerReticle() : NetMessage(IDs::DrawBlockerReticle) {}
  // Attacker first, then defender: both are int32_t, so swapped arguments still compile and would
  // show the block the wrong way round.
  DrawBlockerReticle(int32_t attackerLivingID, int32_t defenderLivingID)
      : NetMessage(IDs::DrawBlockerReticle),
        AttackerLivingID(attackerLivingID),
        DefenderLivingID(defenderLivingID) {}

  // The blocked attacker.
  int32_t AttackerLivingID = 0;
  // The blocking pawn.
  int32_t DefenderLivingID = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(DrawBlockerReticle, (NetMessage), (AttackerLivingID, DefenderLivingID), (), ())
};

}  // namespace Corvane
