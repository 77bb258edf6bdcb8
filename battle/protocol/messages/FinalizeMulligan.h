/*
 * Carries the player's confirmed mulligan choice to the server; it is a server message, so it has
 * no ProcessMessageClient.
 */
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The local player confirms the mulligan.
class FinalizeMulligan : public NetMessage, public IServerMessage {
 public:
  FinalizeMulligan() : NetMessage(IDs::FinalizeMulligan) {}
  // The list is taken by value and moved into the member, so a caller that passes a temporary or
  // std::move avoids a copy.
  FinalizeMulligan(int32_t playerLivingId, std::vector<int32_t> selection)
      : NetMessage(IDs::FinalizeMulligan),
        PlayerLivingID(playerLivingId),
        SelectedCardsLivingID(std::move(selection)) {}

  // The choosing player.
  int32_t PlayerLivingID = 0;
  // The final selection.
  std::vector<int32_t> SelectedCardsLivingID;

  BOOST_DESCRIBE_CLASS(FinalizeMulligan, (NetMessage), (PlayerLivingID, SelectedCardsLivingID), (), ())
};

}  // namespace Corvane
