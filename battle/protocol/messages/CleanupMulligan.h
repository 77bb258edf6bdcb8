#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"

namespace Corvane {

// Closes the mulligan rows.
class CleanupMulligan : public NetMessage, public IClientMessage {
 public:
  CleanupMulligan() : NetMessage(IDs::CleanupMulligan) {}
  CleanupMulligan(SharedConstants::MulliganType mulliganType, std::vector<int32_t> cardsChosen,
                  bool isEndGame)
      : NetMessage(IDs::CleanupMulligan),
        MulliganType(mulliganType),
        CardsChosen(std::move(cardsChosen)),
        IsEndGame(isEndGame) {}

  // Which row to close.
  SharedConstants::MulliganType MulliganType = {};
  // The cards that were chosen (their click listeners are removed).
  std::vector<int32_t> CardsChosen;
  // The click-card row destroys the shown cards' views instead of removing the chosen cards' click
  // listeners; the container row leaves its containers and glows as they are.
  bool IsEndGame = false;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CleanupMulligan, (NetMessage), (MulliganType, CardsChosen, IsEndGame), (), ())
};

CORVANE_JSON(CleanupMulligan, AsIs, (MulliganType, AnyInteger))

}  // namespace Corvane
