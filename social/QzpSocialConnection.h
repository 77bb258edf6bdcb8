#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "platform_sdk/Config/Configuration.h"
#include "social/IQzpSocialProvider.h"
#include "social/ISocialConnection.h"
#include "social/SocialConnectionBase.h"

namespace Brennic::Platform::Sdk {
class IApi;
}

namespace Corvane::Net::Brennic {

class QzpChatServiceProvider;
class QzpPresenceServiceProvider;

// The player's connection to the publisher's realtime service over the
// platform SDK, one per login. It connects with a 5 s time-out check and one
// reconnect, keeps the map of the player's subscribed game channels (name to
// full id), owns the message coder and the chat and presence providers.
//
// Connect: state AttemptingConnection; the SDK connects and the current
// subscriptions are read into the map; then Connected and the promise
// resolves with this connection. A failed connect or read is retried once
// after an immediate dispose; a second failure leaves Disconnected and
// rejects. A connect still unsettled after 5 s (game time) marks the state
// Disconnected without cancelling it; a later success still connects.
//
// Main thread only, like every SDK callback and promise continuation it
// handles. Must be owned by a std::shared_ptr: an attempt in flight keeps it
// alive.
class QzpSocialConnection final : public SocialConnectionBase,
                                  public ISocialConnection,
                                  public IQzpSocialProvider,
                                  public std::enable_shared_from_this<QzpSocialConnection> {
 public:
  // The subscribed-channel map, following the SDK's subscription events.
  class KnownChannels {
   public:
    ~KnownChannels() { SetApi(nullptr); }
    // Moves the two handlers from the previous facade to this one.
    void SetApi(::Brennic::Platform::Sdk::IApi* api);
    std::map<std::string, std::string> IdsByName;

   private:
    ::Brennic::Platform::Sdk::IApi* _api = nullptr;
    engine::EventToken _added, _removed;
  };

  // Schedules a check after a delay of game time (the application object's
  // DoLater; tests step it by hand).
  using Scheduler = std::function<void(std::function<void()>, std::chrono::nanoseconds)>;

  QzpSocialConnection(::Brennic::Platform::Sdk::Config::Configuration configuration,
                      std::string refreshToken);
  explicit QzpSocialConnection(std::shared_ptr<::Brennic::Platform::Sdk::IApi> platformApi);
  ~QzpSocialConnection() override;

  // ISocialConnection
  std::shared_ptr<IChatServiceProvider> ChatProvider() const override;
  std::shared_ptr<IPresenceServiceProvider> PresenceProvider() const override;
  platform::promise::Promise<std::shared_ptr<ISocialConnection>> Connect() override;
  void Disconnect() override;

  // IQzpSocialProvider
  ::Brennic::Platform::Sdk::IApi& PlatformApi() const override { return *_platformApi; }
  bool IsOnline() const override { return SocialConnectionBase::IsOnline(); }
  const Coders::MessageCoder& Coder() const override { return *_coder; }
  engine::Event<bool>& PlatformConnectedEvent() override { return PlatformConnected; }
  platform::promise::Promise<void> RefreshConnection() override;
  bool IsChannelMember(const std::string& channelName) const override;
  std::string GetChannelIdByName(const std::string& channelName) const override;
  std::string GetChannelNameById(const std::string& channelId) const override;

  KnownChannels MyChannels;
  Scheduler ScheduleCheck;

 private:
  platform::promise::Promise<void> ConnectAndAssay();

  std::shared_ptr<::Brennic::Platform::Sdk::IApi> _platformApi;
  std::unique_ptr<Coders::MessageCoder> _coder;
  std::shared_ptr<QzpChatServiceProvider> _chatProvider;
  std::shared_ptr<QzpPresenceServiceProvider> _presenceProvider;
};

}  // namespace Corvane::Net::Brennic
