#pragma once

#include <cstdint>
#include <string>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"
#include "common/CardColors.h"

namespace Corvane {

// Names the player object this client plays.
class AssignLocalPlayer : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  AssignLocalPlayer() : NetMessage(IDs::AssignLocalPlayer) {}

  // The local player's living id.
  int32_t PlayerLivingID = 0;
  // The battle's mulligan kind: None 0, PickOutOf6 1, PickOutOf6Symmetric 2, Draw3 3, Draw4 4,
  // PickFrom3Containers 5, RejectNGetNRandomCards 6.
  SharedConstants::MulliganType MulliganType = {};
  // The colours of the local deck, as bit flags: Colorless 0, White 1, Blue 2, Black 4, Red 8, Green 16.
  SharedConstants::Color DeckColor = {};
  // The battle's game id (JSON string in the usual 8-4-4-4-12 hexadecimal form).
  std::string GameId;

  int32_t Subject() const override { return PlayerLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(AssignLocalPlayer, (NetMessage), (PlayerLivingID, MulliganType, DeckColor, GameId), (), ())
};

CORVANE_JSON(AssignLocalPlayer, AsIs, (MulliganType, AnyInteger), (DeckColor, AnyInteger))

}  // namespace Corvane
