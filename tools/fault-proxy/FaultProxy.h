#pragma once

// A fault proxy for tests and manual runs: it listens on 127.0.0.1, forwards
// every connection to one upstream server, and misbehaves at the points a
// plan names, for servers that have no fault plan of their own and for cuts
// at chosen points of any stream.
//
// It reads what passes without changing it: HTTP/1.1 requests and responses
// (each request is named by its call kind, "POST /api/login"), and, after a
// 101 answer to an upgrade, WebSocket frames both ways (server frames
// unmasked, client frames masked, forwarded byte for byte). Plain ws and http
// only: a connection that opens with a TLS handshake is refused (closed, and
// recorded as such), since the proxy cannot read what it would forward.
//
// Faults:
// - per connection (StreamPlan, chosen when the connection opens): cut after
//   N server data frames, or once a frame whose payload holds a text has
//   passed; delay each server data frame; send one server data frame twice;
//   send one after the frame that follows it;
// - per request (HttpFault): answer 500, hold the request without an answer
//   (the client's own time-out ends it), or drop the connection, once for
//   the first request of each call kind or of one named kind.
// Control frames (ping, pong, close) pass as they come and are not counted.
//
// Threads: construct, Stop and destroy on one thread; Actions, CallKinds,
// ConnectionCount and WaitFor from any thread. The plan callback runs on the
// proxy's own thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fault_proxy {

// How a cut ends a connection: FIN on both sides, or RST to the client (the
// server's side is closed in order, so what passed reaches it).
enum class CutKind { Close, Reset };

// What one WebSocket stream does wrong. Frame numbers count server data
// frames (text, binary and continuation) from 0, after the upgrade.
struct StreamPlan {
  int32_t cutAfterServerFrames = -1;    // cut once this many have passed; -1: never
  std::string cutAfterServerFrameWith;  // cut once one whose payload holds this has passed; "": never
  std::string cutAfterClientFrameWith;  // the same for a client frame (unmasked payload)
  CutKind cut = CutKind::Close;
  std::chrono::milliseconds serverFrameDelay{0};  // wait before forwarding each server data frame
  int32_t duplicateServerFrame = -1;              // this frame is forwarded twice; -1: none
  // This frame is forwarded after the next one; when no next frame comes
  // within swapWait it is forwarded alone (a server waiting for the client
  // must not stall the stream). -1: none.
  int32_t swapServerFrame = -1;
  std::chrono::milliseconds swapWait{200};
};

enum class HttpFaultKind {
  Answer500,  // the proxy answers 500 itself; the request never reaches upstream
  Hold,       // no answer ever comes; the connection stays open until the client closes it
  Drop,       // the connection is closed without an answer
};

// One HTTP fault, applied once per call kind it matches.
struct HttpFault {
  HttpFaultKind kind = HttpFaultKind::Answer500;
  std::string callKind;  // "POST /api/login"; "": the first request of every call kind
};

struct FaultProxyOptions {
  std::string upstreamAddress = "127.0.0.1";  // an IP address (no name lookup)
  uint16_t upstreamPort = 0;
  uint16_t port = 0;  // 0: a free port the system chooses
  // The plan of connection 0, 1, 2, ... when it opens. Empty: no faults.
  std::function<StreamPlan(int32_t connection)> streams;
  std::vector<HttpFault> httpFaults;
  // A frame or HTTP head beyond these is refused: the connection is cut and
  // the refusal recorded.
  std::size_t maxFrameBytes = 64u << 20;
  std::size_t maxHeadBytes = 64u << 10;
};

class FaultProxy {
 public:
  // Listens at once and starts its thread. Throws std::invalid_argument for
  // an upstream address that is not an IP address or a port of 0, and
  // boost::system::system_error when the port cannot be had.
  explicit FaultProxy(FaultProxyOptions options);
  ~FaultProxy();
  FaultProxy(const FaultProxy&) = delete;
  FaultProxy& operator=(const FaultProxy&) = delete;

  uint16_t Port() const;
  std::string WsUrl() const;    // "ws://127.0.0.1:<port>/"
  std::string HttpUrl() const;  // "http://127.0.0.1:<port>"

  // What the proxy did, one line per fault or refusal, in order
  // ("connection 2: cut (reset) after server frame 5").
  std::vector<std::string> Actions() const;
  // Every call kind it saw, once each, in the order first seen.
  std::vector<std::string> CallKinds() const;
  int32_t ConnectionCount() const;
  // Server data frames read from upstream so far, over every connection.
  int64_t ServerFramesRead() const;
  // Waits (up to `timeout`) until `ready` holds; checked after every change.
  bool WaitFor(const std::function<bool(const FaultProxy&)>& ready,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) const;

  // Stops accepting and ends every connection (the destructor does too).
  void Stop();

  // State shared with the connections.
  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace fault_proxy
