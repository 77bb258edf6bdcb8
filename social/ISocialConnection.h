#pragma once

#include <memory>

#include "platform/promise/Promise.h"

namespace Corvane::Net {

class IChatServiceProvider;
class IPresenceServiceProvider;

// A connection of the player to the publisher's realtime service, with the
// providers that the chat and presence services use while it lives.
class ISocialConnection {
 public:
  virtual ~ISocialConnection() = default;
  virtual std::shared_ptr<IChatServiceProvider> ChatProvider() const = 0;
  virtual std::shared_ptr<IPresenceServiceProvider> PresenceProvider() const = 0;
  // Resolves with the connected connection, or is rejected with the error.
  virtual platform::promise::Promise<std::shared_ptr<ISocialConnection>> Connect() = 0;
  virtual void Disconnect() = 0;
};

}  // namespace Corvane::Net
