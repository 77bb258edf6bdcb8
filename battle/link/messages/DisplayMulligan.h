/*
 * Gives the cards to show, those already selected, the mulligan type, a target count and a timer
 * length.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "app/SharedConstants.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Opens a player's mulligan.
class DisplayMulligan : public NetMessage, public IClientMessage {
 public:
  DisplayMulligan() : NetMessage(IDs::DisplayMulligan) {}

  int32_t PlayerLivingID = 0;
  std::vector<int32_t> CardsToBeShown;
  std::vector<int32_t> CardsSelected;
  SharedConstants::MulliganType MulliganType = {};
  // A field of its own, not derived from the size of CardsToBeShown or CardsSelected.
  int32_t NumberOfTargets = 0;
  float TimerLength = 0.0f;

  BOOST_DESCRIBE_CLASS(DisplayMulligan, (NetMessage), (PlayerLivingID, CardsToBeShown, CardsSelected, MulliganType, NumberOfTargets, TimerLength), (), ())
};

CORVANE_JSON(DisplayMulligan, AsIs, (MulliganType, AnyInteger))

}  // namespace Corvane
