#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace realtime {

// The wire of the local publish/subscribe service: one JSON object per
// WebSocket text frame.
//
// Client to service, each with "op" and a request "id" (a number the reply
// carries back):
//   hello        {subscribeKey, publishKey, authKey, userId, presenceTimeout}
//                first on every connection
//   subscribe    {channelGroups: [..], withPresence, since?}: answered by a
//                status event (operation "subscribe", with the service's
//                time token); with presence the user joins the groups'
//                presence channels; with since, messages of those groups
//                after that time token are sent again
//   unsubscribeAll {}: the user leaves every presence channel it was on
//   publish      {channel, message, store}: reply {timetoken}
//   history      {channel, count, start?}: the newest count messages before
//                start (or before now), oldest first; reply {messages:
//                [{entry, timetoken}], startTimetoken, endTimetoken}
//   messageCounts {channels: [..], timetoken}: reply {channels: {ch: n}},
//                messages after the time token
//   hereNow      {channels: [..]}: reply {channels: {ch: [user ids]}}
//   heartbeat    {channelGroups: [..], state}: the user is present on the
//                groups' presence channels (names ending ".presence")
// Every reply: {"op": "reply", "id", "status" (HTTP-like), "error" (bool),
// "errorData"}.
//
// Service to client, unasked:
//   {"op": "status", "operation", "status", "timetoken"?}
//   {"op": "message", "channel", "subscription", "publisher", "timetoken",
//    "message"}
//   {"op": "presence", "action" (join, leave, timeout), "uuid", "channel",
//    "timetoken"}
//
// Time tokens are 100-nanosecond units of Unix time, strictly increasing
// across the service. A user present on a presence channel stays until it
// unsubscribes (leave) or sends nothing for its presence time-out (timeout);
// a cut connection leaves it to time out.

// One frame a client sent, as received.
struct RecordedFrame {
  int32_t connection = 0;  // 0 for the first connection, then 1, 2, ...
  std::string op;          // its "op" ("" when unreadable)
  std::string text;
};

// The local publish/subscribe service on 127.0.0.1, on a port chosen by the
// system, for tests and the demo. It speaks plain ws (local development
// only: the client verifies TLS for any wss:// service). Channel groups are set up by the test
// (AddChannelToGroup). Every method is safe from any thread.
class RealtimeServer {
 public:
  RealtimeServer();
  ~RealtimeServer();
  RealtimeServer(const RealtimeServer&) = delete;
  RealtimeServer& operator=(const RealtimeServer&) = delete;

  uint16_t Port() const;
  // "ws://127.0.0.1:<port>/".
  std::string Url() const;

  void AddChannelToGroup(const std::string& group, const std::string& channel);

  // The next count requests of op ("subscribe", "publish", "history",
  // "messageCounts", "hereNow", "heartbeat", "unsubscribeAll") are refused
  // with status (403, 503, ...); a refused subscribe gets a status event.
  void Refuse(const std::string& op, int32_t status, int32_t count = 1);

  // A message published by someone else (stored in history); its time token.
  int64_t Publish(const std::string& channel, const std::string& messageJson, const std::string& publisher);
  // Presence from someone else: "join" or "leave" on a presence channel.
  void Presence(const std::string& action, const std::string& channel, const std::string& userId);

  // Closes every connection at once, without a closing handshake.
  void CutAll();
  // Sends a status event to every connection.
  void SendStatus(const std::string& operation, int32_t status);
  // Sends a frame as it stands to every connection, as a service that breaks
  // its own rules would (nothing is stored).
  void SendFrame(const std::string& frameJson);

  std::vector<RecordedFrame> Frames() const;
  std::vector<RecordedFrame> FramesOf(const std::string& op) const;
  int32_t ConnectionCount() const;
  int32_t OpenConnections() const;
  // Users present on a presence channel.
  std::vector<std::string> Present(const std::string& channel) const;
  // Waits (real time) until ready holds or the time-out passes.
  bool WaitFor(const std::function<bool(const RealtimeServer&)>& ready,
               std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  void Stop();

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace realtime
