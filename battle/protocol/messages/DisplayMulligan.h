#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"

namespace Corvane {

// Opens a player's mulligan.
class DisplayMulligan : public NetMessage, public IClientMessage {
 public:
  DisplayMulligan() : NetMessage(IDs::DisplayMulligan) {}

  // The player who chooses.
  int32_t PlayerLivingID = 0;
  // The cards offered, by living id.
  std::vector<int32_t> CardsToBeShown;
  // The cards already selected (pre-selection for the click-card row).
  std::vector<int32_t> CardsSelected;
  // The kind of this mulligan.
  SharedConstants::MulliganType MulliganType = {};
  // How many cards are to be selected; negative selects the redraw presentation (select cards to replace)
  // instead of the keep presentation.
  int32_t NumberOfTargets = 0;
  // Seconds the player has, counted from the message's "Timestamp".
  float TimerLength = 0.0f;

  // The seconds left of a countdown of `length` seconds the server started
  // at `sentAt`, on the server's clock `serverNow` (milliseconds): between 0
  // and the whole length (0 for a length that is not a positive number).
  static float SecondsLeft(float length, int64_t sentAt, int64_t serverNow);

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(DisplayMulligan, (NetMessage),
                       (PlayerLivingID, CardsToBeShown, CardsSelected, MulliganType, NumberOfTargets,
                        TimerLength),
                       (), ())
};

CORVANE_JSON(DisplayMulligan, AsIs, (MulliganType, AnyInteger))

}  // namespace Corvane
