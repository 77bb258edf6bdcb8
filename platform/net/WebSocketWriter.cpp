// Writing, pings and the closing handshake of WsTransport (see
// WebSocketTransport.h).

#include "platform/net/WebSocketStream.h"

namespace platform::net::detail {

void WsTransport::Write(const std::string& text, std::function<void(bool sent)> done) {
  state_->ws->async_write(asio::buffer(text),
                          [done = std::move(done)](beast::error_code e, std::size_t) { done(!e); });
}

void WsTransport::Ping() {
  state_->ws->async_ping({}, [](beast::error_code) {});
}

void WsTransport::Close(uint16_t code, const std::string& reason, Done done) {
  state_->ws->async_close(
      websocket::close_reason(static_cast<websocket::close_code>(code), reason),
      [done = std::move(done)](beast::error_code e) { done(e ? e.message() : std::string()); });
}

}  // namespace platform::net::detail
