/*
 * Carries a batch of history entries to the client. The batch belongs to no single object, so
 * there is no Subject().
 */
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/protocol/GameHistoryEvent.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Entries for the game-history panel.
class SendGameHistory : public NetMessage, public IClientMessage {
 public:
  SendGameHistory() : NetMessage(IDs::SendGameHistory) {}
  // Takes the vector by value and moves it in, so a caller passing a temporary avoids copying the
  // entries; explicit keeps a bare vector from turning into a message unnoticed.
  explicit SendGameHistory(std::vector<GameHistoryEvent> gameHistoryEvents)
      : NetMessage(IDs::SendGameHistory), GameHistoryEvents(std::move(gameHistoryEvents)) {}

  // The entries to add.
  std::vector<GameHistoryEvent> GameHistoryEvents;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(SendGameHistory, (NetMessage), (GameHistoryEvents), (), ())
};

}  // namespace Corvane
