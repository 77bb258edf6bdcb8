/*
 * Lists the cards to discard and the players to present, with flags and a destination that belong
 * to the whole batch.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "app/SharedConstants.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Cards leave play.
class DiscardCards : public NetMessage, public IClientMessage {
 public:
  DiscardCards() : NetMessage(IDs::DiscardCards) {}

  std::vector<int32_t> DiscardCardIDs;
  std::vector<int32_t> PlayersToPresent;
  bool BurnCard = false;
  bool IsCountered = false;
  // One value covers all the ids in DiscardCardIDs, so cards with different destinations need
  // separate messages.
  SharedConstants::CardLocation FinalLocation = {};

  BOOST_DESCRIBE_CLASS(DiscardCards, (NetMessage), (DiscardCardIDs, PlayersToPresent, BurnCard, IsCountered, FinalLocation), (), ())
};

CORVANE_JSON(DiscardCards, AsIs, (FinalLocation, AnyInteger))

}  // namespace Corvane
