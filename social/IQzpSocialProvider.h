#pragma once

#include <string>

#include "engine/Event.h"
#include "platform/promise/Promise.h"

namespace Brennic::Platform::Sdk {
class IApi;
}

namespace Corvane::Net::Coders {
class MessageCoder;
}

namespace Corvane::Net::Brennic {

// What the chat and presence providers need of their connection.
class IQzpSocialProvider {
 public:
  virtual ~IQzpSocialProvider() = default;
  virtual ::Brennic::Platform::Sdk::IApi& PlatformApi() const = 0;
  virtual bool IsOnline() const = 0;
  virtual const Coders::MessageCoder& Coder() const = 0;
  virtual engine::Event<bool>& PlatformConnectedEvent() = 0;
  // Disconnect, then Connect; resolves when the reconnect does.
  virtual platform::promise::Promise<void> RefreshConnection() = 0;
  virtual bool IsChannelMember(const std::string& channelName) const = 0;
  virtual std::string GetChannelIdByName(const std::string& channelName) const = 0;
  virtual std::string GetChannelNameById(const std::string& channelId) const = 0;
};

}  // namespace Corvane::Net::Brennic
