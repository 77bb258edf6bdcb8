/*
 * Tells the client how far the server has got with one player's requests, along with a state
 * string.
 */
#pragma once

#include <cstdint>
#include <string>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Acknowledges every request of a player up to SourceMessageIndex.
class FinishedProcessing : public NetMessage, public IClientMessage {
 public:
  FinishedProcessing() : NetMessage(IDs::FinishedProcessing) {}

  int32_t PlayerLivingID = 0;
  // A running mark rather than a single request's id: 7 also covers that player's earlier
  // requests.
  int32_t SourceMessageIndex = 0;
  std::string CurrentState;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(FinishedProcessing, (NetMessage), (PlayerLivingID, SourceMessageIndex, CurrentState), (), ())
};

}  // namespace Corvane
