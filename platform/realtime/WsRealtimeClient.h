#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/WebSocket.h"
#include "platform/realtime/RealtimeClient.h"

namespace platform::realtime {

struct RealtimeSettings {
  // "wss://host:port/" (TLS, verified); ws:// only with
  // socket.allowInsecure, for the local service.
  std::string url;
  // Credentials of the session: sent once per connection in its first frame
  // and never logged.
  std::string subscribeKey, publishKey, authKey;
  std::string userId;
  // Seconds without a heartbeat after which the service times the client
  // out; the client sends one every presenceTimeout / 2 - 1 seconds.
  int32_t presenceTimeout = 300;
  // Frame-level logging (kinds and bodies of frames, never the first one).
  bool verbose = false;
  std::function<void(const std::string&)> log;
  // Consecutive failed reconnections after which the client gives up and
  // reports a "subscribe" status 503; and the pause before each.
  int32_t reconnectAttempts = 3;
  std::chrono::milliseconds reconnectDelay{250};
  platform::net::WebSocketOptions socket;
};

// The realtime client over one WebSocket (the wire is in
// tools/realtime/RealtimeServer.h). It connects at once; requests made before
// the connection is open wait for it. When the connection drops, requests in
// flight settle with an error status (statusCode 0, "connection lost"), and
// the client reconnects, subscribes again and asks for the messages it
// missed; those it already delivered are dropped by time token. A message
// whose time token lies more than 10 minutes past the service's time (as its
// last status told it, advanced since) is refused with a log line and moves
// nothing. After reconnectAttempts failed reconnections the client gives up:
// requests pending then and made later settle at once with an error status
// (statusCode 0, "service unreachable"), as after Cleanup.
//
// Its sockets and its one timer (heartbeats, reconnections) run on the
// executor of settings.socket (the process's by default); after that
// executor's shutdown nothing more arrives, and Cleanup still settles every
// request pending.
std::shared_ptr<RealtimeClient> CreateRealtimeClient(RealtimeSettings settings);

}  // namespace platform::realtime
