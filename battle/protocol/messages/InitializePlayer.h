#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Binds a hero's graphs to the server's graph ids.
class InitializePlayer : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  InitializePlayer() : NetMessage(IDs::InitializePlayer) {}

  // The player whose hero is meant.
  int32_t PlayerLivingID = 0;
  // The server's graph ids for the hero's graphs, in the order of the hero's graph host (note the
  // lower-case first letter).
  std::vector<std::string> graphIds;

  int32_t Subject() const override { return PlayerLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(InitializePlayer, (NetMessage), (PlayerLivingID, graphIds), (), ())
};

}  // namespace Corvane
