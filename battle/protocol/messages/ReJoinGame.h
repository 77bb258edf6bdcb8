#pragma once

#include <cstdint>
#include <string>

#include "battle/protocol/IReplayJoinMessage.h"
#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Joins a running match again and asks for its snapshot.
class ReJoinGame : public NetMessage, public IServerMessage, public IReplayJoinMessage {
 public:
  ReJoinGame();

  int32_t FromPlayerView = -1;
  std::string AppVersion;

  BOOST_DESCRIBE_CLASS(ReJoinGame, (NetMessage), (FromPlayerView, AppVersion), (), ())
};

}  // namespace Corvane
