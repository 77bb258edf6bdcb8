/*
 * Passes a player's id and a list of graph ids to the client handler declared here; health, mana
 * and names travel in CreatePlayer instead.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Binds a hero's graphs to the server's graph ids.
class InitializePlayer : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  InitializePlayer() : NetMessage(IDs::InitializePlayer) {}

  int32_t PlayerLivingID = 0;
  std::vector<std::string> graphIds;

  int32_t Subject() const override { return PlayerLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(InitializePlayer, (NetMessage), (PlayerLivingID, graphIds), (), ())
};

}  // namespace Corvane
