#pragma once

// The layers under WsByteStream, for its two sources only
// (WebSocketByteStream.cpp: TCP; WebSocketTlsLayer.cpp: TLS).

#include <optional>

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include "platform/net/WebSocketStream.h"

namespace platform::net::detail {

using SecureLayer = beast::ssl_stream<beast::tcp_stream>;

struct WsByteStream::Layers {
  explicit Layers(const WsByteStream::executor_type& executor) : plain(std::in_place, executor) {}

  // Exactly one is set: TLS owns its own TCP stream.
  std::optional<beast::tcp_stream> plain;
  std::optional<SecureLayer> secure;

  beast::tcp_stream& Tcp() { return secure ? secure->next_layer() : *plain; }
};

}  // namespace platform::net::detail
