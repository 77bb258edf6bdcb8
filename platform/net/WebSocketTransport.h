#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/TlsContextFwd.h"

namespace platform::executor {
class Executor;
}  // namespace platform::executor

namespace platform::net::detail {

// Where a WebSocket connects.
struct WsTarget {
  bool secure = false;
  std::string host;
  std::string port;
  std::string path;  // path and query, escaped
};

// What the opening handshake sends and how the stream behaves afterwards.
struct WsUpgrade {
  std::string cookieHeader;         // empty: no Cookie header
  std::size_t maxMessageBytes = 0;  // longest message handed on; 0: no limit
  std::chrono::milliseconds timeout{30000};
  // Called on the socket's strand for every pong received.
  std::function<void()> onPong;
};

// One finished read, or the end of the closing handshake.
struct WsRead {
  std::string error;        // empty on success
  bool peerClosed = false;  // the peer's close frame ended the stream
  // With peerClosed: the code of the peer's close frame; 1005 when the frame
  // held none.
  uint16_t closeCode = 0;
  std::string closeReason;  // with peerClosed
  bool text = false;        // on success: a text frame (else binary)
  std::string message;      // on success
  // On success: the message was longer than the upgrade's maxMessageBytes
  // and was skipped as it came, never held whole; message is empty. The
  // connection stays open.
  bool tooLong = false;
};

// The Beast and OpenSSL half of the WebSocket client, behind a narrow
// interface so that the socket's logic compiles without them. It owns the
// socket's stream and runs it on a strand of the executor's I/O context.
// Post may be called from any thread; every other member runs on the strand
// only, and each `done` is called there, once, when its step ends (an empty
// error text: the step succeeded). The steps go in order: Open (resolve and connect, then
// the TLS handshake for wss), Upgrade, then Read, Write, Ping and Close.
//
// Its members are defined by role in separate sources (WebSocketTransport,
// WebSocketHandshake, WebSocketReader, WebSocketWriter, and the byte stream
// under them in WebSocketByteStream and WebSocketTlsLayer; see
// WebSocketStream.h).
class WsTransport {
 public:
  using Done = std::function<void(const std::string& error)>;

  explicit WsTransport(platform::executor::Executor& executor);
  ~WsTransport();
  WsTransport(const WsTransport&) = delete;
  WsTransport& operator=(const WsTransport&) = delete;

  // Runs work on the socket's strand.
  void Post(std::function<void()> work);

  // Makes the stream for target; for wss binds it to the host under tls.
  // Throws std::runtime_error when TLS refuses the host name.
  void Create(const WsTarget& target, const TlsContextPtr& tls);
  void Open(const WsTarget& target, std::chrono::milliseconds timeout, Done done);
  void Upgrade(const WsTarget& target, const WsUpgrade& upgrade, Done done);
  // Reads one whole message (or skips one that is too long, see WsRead).
  void Read(std::function<void(WsRead)> done);
  // Writes one text frame; text must live unchanged until done is called.
  void Write(const std::string& text, std::function<void(bool sent)> done);
  void Ping();
  // Sends the close frame and reads on until the peer's (a read pending
  // meanwhile ends without it). Ends as a read that met the peer's close
  // frame (peerClosed, with its code and reason), or with an error.
  void Close(uint16_t code, const std::string& reason, std::function<void(WsRead)> done);
  // Cancels name lookup and closes the socket at once.
  void Abort();

  // The Beast objects (WebSocketStream.h).
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace platform::net::detail
