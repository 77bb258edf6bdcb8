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

void WsTransport::Close(uint16_t code, const std::string& reason, std::function<void(WsRead)> done) {
  WsStream& ws = *state_->ws;
  ws.async_close(websocket::close_reason(static_cast<websocket::close_code>(code), reason),
                 [&ws, done = std::move(done)](beast::error_code e) {
                   WsRead result;
                   if (e) {
                     result.error = e.message();
                   } else {
                     TakePeerClose(ws, result);
                   }
                   done(std::move(result));
                 });
}

}  // namespace platform::net::detail
