#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonSpec.h"

namespace Brennic::Platform::Sdk::Model {

struct SocialSessionRequest {
  std::string InstallID;
};
BOOST_DESCRIBE_STRUCT(SocialSessionRequest, (), (InstallID))
CORVANE_JSON(SocialSessionRequest, AsIs, (InstallID, Name("installID")))

// The token of a realtime session. The three keys are credentials: they go
// only into the realtime client's settings, never into a log line.
struct SocialSessionToken {
  std::string AuthKey;
  std::string PublishKey;
  std::string SubscribeKey;
  int32_t ExpiresAt = 0;
  std::vector<std::string> PresenceInitChannels;
  std::vector<std::string> PresenceEgressChannelGroups;
  std::vector<std::string> EventIntakeChannelGroups;
};
BOOST_DESCRIBE_STRUCT(SocialSessionToken, (),
                      (AuthKey, PublishKey, SubscribeKey, ExpiresAt, PresenceInitChannels,
                       PresenceEgressChannelGroups, EventIntakeChannelGroups))
CORVANE_JSON(SocialSessionToken, CamelCase)

}  // namespace Brennic::Platform::Sdk::Model

PLATFORM_JSON_EXTERN(Brennic::Platform::Sdk::Model::SocialSessionRequest);
