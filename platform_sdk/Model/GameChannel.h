#pragma once

#include <cstdint>
#include <vector>

#include <boost/json/object.hpp>

#include "platform/json/JsonSpec.h"

namespace Brennic::Platform::Sdk::Model {

// A realtime channel that the platform's game services subscribed the player
// to.
struct GameChannel {
  std::string ChannelID;    // the realtime channel's id
  std::string ChannelName;  // the platform's name for it
  bool WithPresence = false;
};
BOOST_DESCRIBE_STRUCT(GameChannel, (), (ChannelID, ChannelName, WithPresence))
CORVANE_JSON(GameChannel, CamelCase, (ChannelID, Name("channelID")))

struct GameChannelsResponse {
  std::vector<std::optional<GameChannel>> Subscriptions;
};
BOOST_DESCRIBE_STRUCT(GameChannelsResponse, (), (Subscriptions))
CORVANE_JSON(GameChannelsResponse, CamelCase)

// A message body on a game channel: free-form members.
using GameChannelMessage = boost::json::object;

// One page of a game channel's history.
struct GameChannelMessages {
  std::vector<GameChannelMessage> Messages;  // in the service's order
  // The realtime time token of the page's start: the offset of the next
  // (older) page.
  int64_t ContinuationToken = 0;
};

}  // namespace Brennic::Platform::Sdk::Model

PLATFORM_JSON_EXTERN(Brennic::Platform::Sdk::Model::GameChannel);
