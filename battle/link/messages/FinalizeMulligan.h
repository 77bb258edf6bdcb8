#pragma once

#include <cstdint>
#include <vector>

#include "battle/link/IServerMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The local player confirms the mulligan.
class FinalizeMulligan : public NetMessage, public IServerMessage {
 public:
  FinalizeMulligan() : NetMessage(IDs::FinalizeMulligan) {}

  // The choosing player.
  int32_t PlayerLivingID = 0;
  // The final selection.
  std::vector<int32_t> SelectedCardsLivingID;

  BOOST_DESCRIBE_CLASS(FinalizeMulligan, (NetMessage), (PlayerLivingID, SelectedCardsLivingID), (), ())
};

}  // namespace Corvane
