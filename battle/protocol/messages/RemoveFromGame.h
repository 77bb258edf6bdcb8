/*
 * Identifies one object of unspecified kind by its living id, which Subject() also reports. The
 * message itself does not say whether that is a card, a pawn or something else, nor who owns it.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// An object leaves the game.
class RemoveFromGame : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  RemoveFromGame() : NetMessage(IDs::RemoveFromGame) {}

  int32_t NetObjectLivingID = 0;

  int32_t Subject() const override { return NetObjectLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(RemoveFromGame, (NetMessage), (NetObjectLivingID), (), ())
};

}  // namespace Corvane
