#pragma once

#include <memory>

#include "platform/promise/Promise.h"

namespace Corvane::Net {

// A connection of the player to the publisher's realtime service.
class ISocialConnection {
 public:
  virtual ~ISocialConnection() = default;
  // Resolves with the connected connection, or is rejected with the error.
  virtual platform::promise::Promise<std::shared_ptr<ISocialConnection>> Connect() = 0;
  virtual void Disconnect() = 0;
};

}  // namespace Corvane::Net
