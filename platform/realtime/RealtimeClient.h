#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "platform/promise/Promise.h"

namespace platform::realtime {

// The outcome of one realtime request, or a status event of the
// subscription. statusCode is HTTP-like (200 ok, 403 refused for the keys,
// 5xx service trouble); a request that could not be made (connection lost,
// client cleaned up) has error set and statusCode 0.
struct RealtimeStatus {
  std::string operation;  // "subscribe", "publish", "history", "messageCounts", "hereNow", "heartbeat",
                          // "unsubscribeAll"
  int32_t statusCode = 200;
  bool error = false;
  std::string errorData;  // the service's text for an error; empty otherwise
};

// A message published on a channel the client hears through a channel group.
struct RealtimeMessage {
  std::string channel;
  std::string subscription;  // the channel group it came through
  std::string publisher;     // the publishing client's user id ("" for the service)
  int64_t timetoken = 0;     // 100-nanosecond units of Unix time, increasing
  boost::json::value message;
};

// A member joining, leaving or timing out on a presence channel.
struct RealtimePresenceEvent {
  std::string action;   // "join", "leave", "timeout"
  std::string uuid;     // the member's user id
  std::string channel;  // the presence channel
  int64_t timetoken = 0;
};

// One event of the subscription: exactly one of the three parts is set.
struct ListenerEvent {
  std::optional<RealtimeStatus> status;
  std::optional<RealtimeMessage> message;
  std::optional<RealtimePresenceEvent> presence;
};

struct HistoryItem {
  boost::json::value entry;  // the published message
  int64_t timetoken = 0;
};
struct HistoryResult {
  RealtimeStatus status;
  std::vector<HistoryItem> messages;  // oldest first
  int64_t startTimetoken = 0;         // of the first message (0 for none)
  int64_t endTimetoken = 0;
};
struct MessageCountsResult {
  RealtimeStatus status;
  std::map<std::string, int64_t> channels;
};
struct HereNowResult {
  RealtimeStatus status;
  std::map<std::string, std::vector<std::string>> channels;  // member ids per channel
};

// A client of the realtime publish/subscribe service. Listener events are
// handed to the promise dispatcher (platform/promise/Dispatcher.h: the main
// thread in the game) one by one in the order they arrived, and a message is
// delivered once even across reconnections (a listener that throws is logged
// and the next one still runs); request results settle their
// promises, whose continuations go to the same dispatcher. Methods are safe
// from any thread. After Cleanup nothing more is delivered and requests
// settle at once with an error status; so do they once the client has given
// up reconnecting.
class RealtimeClient {
 public:
  using Listener = std::function<void(const ListenerEvent&)>;

  virtual ~RealtimeClient() = default;

  virtual void AddListener(Listener listener) = 0;
  // Subscribes to the channels of the groups; with presence the client also
  // hears (and joins) their presence channels. The outcome arrives as a
  // status event of operation "subscribe".
  virtual void SubscribeChannelGroups(std::vector<std::string> channelGroups, bool withPresence) = 0;
  virtual platform::promise::Promise<RealtimeStatus> UnsubscribeAll() = 0;
  virtual platform::promise::Promise<RealtimeStatus> Publish(std::string channel, boost::json::value message,
                                                             bool storeInHistory) = 0;
  // At most count messages before start (the newest ones without a start),
  // oldest first.
  virtual platform::promise::Promise<HistoryResult> History(std::string channel, int32_t count,
                                                            std::optional<int64_t> start) = 0;
  // Messages stored on each channel after the time token.
  virtual platform::promise::Promise<MessageCountsResult> MessageCounts(std::vector<std::string> channels,
                                                                        int64_t timetoken) = 0;
  virtual platform::promise::Promise<HereNowResult> HereNow(std::vector<std::string> channels) = 0;
  // Announces the client's presence (with a state) on the groups.
  virtual platform::promise::Promise<RealtimeStatus> AnnouncePresence(std::vector<std::string> channelGroups,
                                                                      boost::json::object state) = 0;
  // Closes the connection and stops the client.
  virtual void Cleanup() = 0;
};

}  // namespace platform::realtime
