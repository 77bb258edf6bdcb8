/*
 * Tells the client which player id is its own, with the mulligan type, deck colour and game id;
 * the client's reaction is in the ProcessMessageClient override.
 */
#pragma once

#include <cstdint>
#include <string>

#include "app/SharedConstants.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Names the player object this client plays.
class AssignLocalPlayer : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  AssignLocalPlayer() : NetMessage(IDs::AssignLocalPlayer) {}

  int32_t PlayerLivingID = 0;
  // The type is written with its SharedConstants qualifier because the member takes the same name
  // inside this class.
  SharedConstants::MulliganType MulliganType = {};
  SharedConstants::Color DeckColor = {};
  std::string GameId;

  int32_t Subject() const override { return PlayerLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(AssignLocalPlayer, (NetMessage), (PlayerLivingID, MulliganType, DeckColor, GameId), (), ())
};

// Both enum fields are listed with AnyInteger; the id and the string have no entry.
CORVANE_JSON(AssignLocalPlayer, AsIs, (MulliganType, AnyInteger), (DeckColor, AnyInteger))

}  // namespace Corvane
