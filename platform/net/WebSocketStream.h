#pragma once

// The Beast side of WsTransport, for its own sources only: it pulls in Beast,
// Asio and OpenSSL. Everything else includes WebSocketTransport.h.

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "platform/net/WebSocketTransport.h"

namespace platform::net::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

struct WsTransport::State {
  State() : work(asio::make_work_guard(io)) {}

  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work;
  std::variant<std::monostate, std::unique_ptr<PlainStream>, std::unique_ptr<SecureStream>> stream;
  std::optional<tcp::resolver> resolver;
  beast::flat_buffer buffer;

  // Calls f with the WebSocket stream, whichever kind it is; nothing before
  // Create.
  template <class F>
  void WithStream(F&& f) {
    std::visit(
        [&](auto& s) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(s)>, std::monostate>) f(*s);
        },
        stream);
  }

  SecureStream* Secure() {
    auto* s = std::get_if<std::unique_ptr<SecureStream>>(&stream);
    return s ? s->get() : nullptr;
  }
};

}  // namespace platform::net::detail
