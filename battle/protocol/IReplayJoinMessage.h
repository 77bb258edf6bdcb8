#pragma once

namespace Corvane {

// A join handshake (JoinGame, ReJoinGame).
class IReplayJoinMessage {
 public:
  virtual ~IReplayJoinMessage() = default;
};

}  // namespace Corvane
