#pragma once

// The Beast side of WsTransport, for its own sources only: it pulls in Beast
// and Asio. Everything else includes WebSocketTransport.h.
//
// The WebSocket protocol runs over WsByteStream, one byte stream type for
// ws and wss alike: Beast's WebSocket operations are instantiated once, over
// a stream whose reads and writes take type-erased handlers, and the TCP and
// TLS operations are instantiated once, behind it (WebSocketByteStream.cpp,
// WebSocketTlsLayer.cpp). Instantiating every WebSocket operation for both a
// plain and a TLS stream made the client the slowest source of the build.

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/asio/any_completion_handler.hpp>
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "platform/net/WebSocketTransport.h"

namespace platform::net::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// A TCP connection, with TLS for wss, as one asynchronous byte stream.
// Reads and writes pass their buffers and handler on without templates.
class WsByteStream {
 public:
  using executor_type = asio::any_io_executor;
  using IoHandler = asio::any_completion_handler<void(beast::error_code, std::size_t)>;
  using StepHandler = asio::any_completion_handler<void(beast::error_code)>;

  explicit WsByteStream(const executor_type& executor);
  ~WsByteStream();
  WsByteStream(const WsByteStream&) = delete;
  WsByteStream& operator=(const WsByteStream&) = delete;

  executor_type get_executor() noexcept { return executor_; }

  template <class MutableBuffers, class Token>
  auto async_read_some(const MutableBuffers& buffers, Token&& token) {
    return asio::async_initiate<Token, void(beast::error_code, std::size_t)>(
        [this](auto handler, const MutableBuffers& b) {
          ReadSome(
              std::vector<asio::mutable_buffer>(asio::buffer_sequence_begin(b), asio::buffer_sequence_end(b)),
              IoHandler(std::move(handler)));
        },
        token, buffers);
  }

  template <class ConstBuffers, class Token>
  auto async_write_some(const ConstBuffers& buffers, Token&& token) {
    return asio::async_initiate<Token, void(beast::error_code, std::size_t)>(
        [this](auto handler, const ConstBuffers& b) {
          WriteSome(
              std::vector<asio::const_buffer>(asio::buffer_sequence_begin(b), asio::buffer_sequence_end(b)),
              IoHandler(std::move(handler)));
        },
        token, buffers);
  }

  // Set-up, before the WebSocket handshake. UseTls binds the stream to host
  // (throws std::runtime_error when TLS refuses the name).
  void UseTls(TlsContext& tls, std::string_view host);
  void Connect(const tcp::resolver::results_type& endpoints, std::chrono::milliseconds timeout,
               WsTransport::Done done);
  // The TLS handshake; a plain stream succeeds at once. The error text says
  // why a certificate was refused.
  void Handshake(WsTransport::Done done);
  // No deadline from here on (the WebSocket layer keeps its own).
  void ExpiresNever();
  void Close();

  // How Beast's WebSocket layer closes and tears the stream down.
  friend void beast_close_socket(WsByteStream& s) { s.Close(); }
  friend void teardown(beast::role_type role, WsByteStream& s, beast::error_code& ec) {
    s.Teardown(role, ec);
  }
  template <class TeardownHandler>
  friend void async_teardown(beast::role_type role, WsByteStream& s, TeardownHandler&& handler) {
    s.AsyncTeardown(role, StepHandler(std::forward<TeardownHandler>(handler)));
  }

 private:
  void ReadSome(std::vector<asio::mutable_buffer> buffers, IoHandler handler);
  void WriteSome(std::vector<asio::const_buffer> buffers, IoHandler handler);
  void Teardown(beast::role_type role, beast::error_code& ec);
  void AsyncTeardown(beast::role_type role, StepHandler handler);
  // The same over TLS (WebSocketTlsLayer.cpp).
  void SecureReadSome(std::vector<asio::mutable_buffer> buffers, IoHandler handler);
  void SecureWriteSome(std::vector<asio::const_buffer> buffers, IoHandler handler);
  void SecureTeardown(beast::role_type role, beast::error_code& ec);
  void SecureAsyncTeardown(beast::role_type role, StepHandler handler);

  struct Layers;  // the TCP stream and, for wss, TLS over it
  executor_type executor_;
  std::unique_ptr<Layers> layers_;
};

using WsStream = websocket::stream<WsByteStream>;

// Marks `into` as ended by the peer's close frame, with that frame's code and
// reason (no_status, 1005, for a frame without a code).
inline void TakePeerClose(const WsStream& ws, WsRead& into) {
  const websocket::close_reason& peer = ws.reason();
  into.peerClosed = true;
  into.closeCode = peer.code == websocket::close_code::none
                       ? static_cast<uint16_t>(websocket::close_code::no_status)
                       : static_cast<uint16_t>(peer.code);
  into.closeReason = std::string(peer.reason.data(), peer.reason.size());
}

struct WsTransport::State {
  explicit State(asio::any_io_executor s) : strand(std::move(s)) {}

  // The socket's strand on the executor's I/O context: its steps never overlap.
  asio::any_io_executor strand;
  std::unique_ptr<WsStream> ws;  // made by Create
  std::optional<tcp::resolver> resolver;
  beast::flat_buffer buffer;
  std::size_t maxMessageBytes = 0;  // from the upgrade; 0: no limit
  bool skipping = false;            // the message being read is too long
};

}  // namespace platform::net::detail
