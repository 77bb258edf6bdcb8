#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The local player's current mulligan selection.
class MulliganInput : public NetMessage, public IServerMessage {
 public:
  MulliganInput() : NetMessage(IDs::MulliganInput) {}
  MulliganInput(int32_t playerLivingId, std::vector<int32_t> selection)
      : NetMessage(IDs::MulliganInput),
        PlayerLivingID(playerLivingId),
        SelectedCardsLivingID(std::move(selection)) {}

  // The choosing player (the local player).
  int32_t PlayerLivingID = 0;
  // The whole current selection.
  std::vector<int32_t> SelectedCardsLivingID;

  BOOST_DESCRIBE_CLASS(MulliganInput, (NetMessage), (PlayerLivingID, SelectedCardsLivingID), (), ())
};

}  // namespace Corvane
