#pragma once

#include <cstdint>
#include <vector>

#include "battle/link/IServerMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The local player's current mulligan selection.
class MulliganInput : public NetMessage, public IServerMessage {
 public:
  MulliganInput() : NetMessage(IDs::MulliganInput) {}

  // The choosing player (the local player).
  int32_t PlayerLivingID = 0;
  // The whole current selection.
  std::vector<int32_t> SelectedCardsLivingID;

  BOOST_DESCRIBE_CLASS(MulliganInput, (NetMessage), (PlayerLivingID, SelectedCardsLivingID), (), ())
};

}  // namespace Corvane
