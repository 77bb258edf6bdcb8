#pragma once

namespace Corvane {

// A message the client sends (client to server).
class IServerMessage {
 public:
  virtual ~IServerMessage() = default;
};

}  // namespace Corvane
