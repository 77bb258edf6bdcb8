/*
 * Defines the presence lookup and the update event that report players as online or offline. A
 * caller asks for a list of player ids and gets a PresenceStatus list through the callback, while
 * later changes arrive one by one through PresenceUpdated.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "social/IConnectable.h"
#include "social/SocialSdkResponse.h"

namespace Corvane::Net {

enum class PresenceToken : int32_t { Offline = 0, Online = 1 };

struct PresenceStatus {
  PresenceStatus(std::string externalPlayerId, PresenceToken token)
      : ExternalPlayerId(std::move(externalPlayerId)), Token(token) {}
  std::string ExternalPlayerId;
  PresenceToken Token;
  // Tests against Offline, so a further token value would count as online.
  bool IsOnline() const { return Token != PresenceToken::Offline; }
};

struct GetPresenceResponse {
  std::vector<PresenceStatus> PresenceStatuses;  // in the order asked
};

// Which teammates are online, over a realtime connection.
class IPresenceServiceProvider : public virtual IConnectable {
 public:
  using Callback = std::function<void(const SocialSdkResponse<GetPresenceResponse>&)>;
  virtual ~IPresenceServiceProvider() = default;
  virtual engine::Event<const PresenceStatus&>& PresenceUpdated() = 0;
  // Results come through the callback, since the call itself returns nothing.
  virtual void GetPresence(const std::string& channelName, const std::vector<std::string>& externalPlayerIds,
                           Callback callback) = 0;
};

}  // namespace Corvane::Net
