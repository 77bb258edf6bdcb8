#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"

namespace Corvane {

// Cards leave play.
class DiscardCards : public NetMessage, public IClientMessage {
 public:
  DiscardCards() : NetMessage(IDs::DiscardCards) {}

  // The cards, handled in list order.
  std::vector<int32_t> DiscardCardIDs;
  // Living ids of the players to whom each card is shown before it goes.
  std::vector<int32_t> PlayersToPresent;
  // Shown players see the card destroyed at once instead of presented.
  bool BurnCard = false;
  // The card was a countered creature: its reserved pawn slot is removed afterwards.
  bool IsCountered = false;
  // The zone the cards end in.
  SharedConstants::CardLocation FinalLocation = {};

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(DiscardCards, (NetMessage),
                       (DiscardCardIDs, PlayersToPresent, BurnCard, IsCountered, FinalLocation), (), ())
};

CORVANE_JSON(DiscardCards, AsIs, (FinalLocation, AnyInteger))

}  // namespace Corvane
