#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/TlsContextFwd.h"

namespace platform::executor {
class Executor;
}  // namespace platform::executor

namespace platform::net {

// Settings of one WebSocket client.
struct WebSocketOptions {
  // Plain ws:// addresses are accepted only when set (development builds
  // talking to local servers); otherwise such an address fails like a
  // connection error.
  bool allowInsecure = false;
  // TLS settings for wss:// (verification is always on); empty: the
  // process-wide default context.
  TlsContextPtr tls;
  // Longest message handed on. A longer one is skipped as it arrives (never
  // held whole): the error handler hears of it and the connection stays open.
  std::size_t maxMessageBytes = 16 * 1024 * 1024;
  // Connect and handshake give up after this long.
  std::chrono::milliseconds connectTimeout{30000};
  // Where the socket runs; empty: the process's (Executor::Instance).
  platform::executor::Executor* executor = nullptr;
};

enum class WebSocketState { New, Connecting, Open, Closing, Closed };

// Close status codes used by the client.
namespace CloseStatus {
inline constexpr uint16_t Normal = 1000;
inline constexpr uint16_t Away = 1001;
inline constexpr uint16_t UnsupportedData = 1003;
// Reported (never sent) for a close frame that held no code.
inline constexpr uint16_t NoStatus = 1005;
// Reported (never sent) when the connection ended without a closing handshake.
inline constexpr uint16_t Abnormal = 1006;
}  // namespace CloseStatus

// A WebSocket client over Boost.Beast: cookies on the opening request, TLS
// with certificate and host-name verification, text frames, ping, and
// asynchronous connect, send and close. Each socket runs on a strand of the
// executor's I/O context: its open, message, error and close events are
// raised there, one at a time, on an I/O thread of the executor. The close
// event is raised exactly once per socket, also when connecting fails.
// It carries the code and reason of the first close frame received, whichever
// side began closing (NoStatus for a frame without a code), or Abnormal when
// the connection ended without one. An error event alone (a message too long,
// dropped, when no too-long handler is set) leaves the socket open.
//
// The client offers no subprotocol and no extension: a handshake reply that
// names one fails the connection.
//
// Set the handlers and cookies before ConnectAsync; they are not changed
// afterwards. Send, Ping, CloseAsync and ReadyState may be called from any
// thread. Once the handle is destroyed no event is raised, and none is still
// running when the destructor returns (unless it runs inside one of the
// socket's own events).
//
// The executor's Shutdown ends every socket where it stands: no event is
// raised after it. A socket whose ConnectAsync comes after it never opens
// (logged, ReadyState Closed, no event).
class WebSocket : public std::enable_shared_from_this<WebSocket> {
 public:
  struct Handlers {
    std::function<void()> onOpen;
    std::function<void(const std::string& text)> onMessage;
    std::function<void(const std::string& error)> onError;
    std::function<void(uint16_t code, const std::string& reason)> onClose;
  };

  static std::shared_ptr<WebSocket> Create(std::string url, WebSocketOptions options = {});
  ~WebSocket();
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  const std::string& Url() const { return url_; }
  void SetHandlers(Handlers handlers);
  // Receives, in place of onError, each message dropped for being longer
  // than maxMessageBytes (the socket stays open), with that limit.
  void SetTooLongHandler(std::function<void(std::size_t maxMessageBytes)> onTooLong);
  // Sent on the opening request as one Cookie header, in the order set. A
  // cookie that fails its check (CookieProblem) makes connecting fail before
  // anything is sent, with an error naming the cookie.
  void SetCookie(std::string name, std::string value);

  // Starts connecting; returns at once.
  void ConnectAsync();
  // Queues one text frame; false when the socket is not open. `done` (may be
  // empty) is called on the socket's strand with whether the frame was sent.
  [[nodiscard]] bool SendAsync(std::string text, std::function<void(bool)> done = {});
  // Sends one text frame and waits for it to be written. False when the
  // socket is not open, the write failed, or the executor shut down first.
  // Never call on an I/O thread of the executor.
  [[nodiscard]] bool Send(std::string text);
  // Pings and waits up to `timeout` for the answer. Never call on an I/O
  // thread of the executor.
  bool Ping(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // Starts the closing handshake (or abandons a connection still opening).
  void CloseAsync(uint16_t code = CloseStatus::Normal, std::string reason = {});

  WebSocketState ReadyState() const;
  bool IsOpen() const { return ReadyState() == WebSocketState::Open; }

 private:
  struct Impl;
  WebSocket(std::string url, WebSocketOptions options);

  std::string url_;
  std::shared_ptr<Impl> impl_;
};

using WebSocketPtr = std::shared_ptr<WebSocket>;

}  // namespace platform::net
