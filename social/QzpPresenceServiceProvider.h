#pragma once

#include <string>

#include "engine/Event.h"
#include "social/IPresenceServiceProvider.h"
#include "social/QzpOnlineServiceProviderBase.h"

namespace Corvane::Net::Brennic {

// Presence on the platform SDK's game channels. It monitors the channel of
// the latest GetPresence ("NotAValidChannel" before the first) and passes on
// live changes of that channel whose state is exactly "online" or "offline".
// Main thread only.
class QzpPresenceServiceProvider final : public QzpOnlineServiceProviderBase,
                                         public IPresenceServiceProvider {
 public:
  static constexpr const char* NoChannel = "NotAValidChannel";

  QzpPresenceServiceProvider(IQzpSocialProvider& platform, PlatformRef keepAlive);
  ~QzpPresenceServiceProvider() override;

  bool IsOnline() const override { return QzpOnlineServiceProviderBase::IsOnline(); }
  engine::Event<const PresenceStatus&>& PresenceUpdated() override { return _presenceUpdated; }
  void GetPresence(const std::string& channelName, const std::vector<std::string>& externalPlayerIds,
                   Callback callback) override;

  std::string ChannelName = NoChannel;

 private:
  engine::Event<const PresenceStatus&> _presenceUpdated;
  engine::EventToken _presenceToken;
};

}  // namespace Corvane::Net::Brennic
