#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/protocol/IReplayJoinMessage.h"
#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Joins a new match, or asks a joined match to send again from LastMessageReceived + 1.
class JoinGame : public NetMessage, public IServerMessage, public IReplayJoinMessage {
 public:
  JoinGame() : JoinGame(-1, -1) {}
  JoinGame(int32_t lastMsgReceived, int32_t fromPlayerView);

  // Last stream index the client has handled; -1 for none.
  std::optional<int32_t> LastMessageReceived = -1;
  // Living id of the local player, or -1 when not known.
  int32_t FromPlayerView = -1;
  // "{0} {1} {2}": the full build version (FullBuildVersion; empty when none), the application's version
  // string, and the platform's name.
  std::string AppVersion;
  // "{0} {1} {2}": full build version (empty until set), application version, platform name.
  static std::string CurrentAppVersion();
  static void SetFullBuildVersion(std::string fullBuildVersion);

  BOOST_DESCRIBE_CLASS(JoinGame, (NetMessage), (LastMessageReceived, FromPlayerView, AppVersion), (), ())
};

}  // namespace Corvane
