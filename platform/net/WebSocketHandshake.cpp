// The opening WebSocket handshake of WsTransport (see WebSocketTransport.h).

#include "platform/net/WebSocketStream.h"

namespace platform::net::detail {

void WsTransport::Upgrade(const WsTarget& target, const WsUpgrade& upgrade, Done done) {
  WsStream& ws = *state_->ws;
  ws.next_layer().ExpiresNever();
  websocket::stream_base::timeout timeouts{};
  timeouts.handshake_timeout = upgrade.timeout;
  timeouts.idle_timeout = websocket::stream_base::none();
  timeouts.keep_alive_pings = false;
  ws.set_option(timeouts);
  ws.set_option(
      websocket::stream_base::decorator([cookie = upgrade.cookieHeader](websocket::request_type& req) {
        req.set(beast::http::field::user_agent, "corvane-client");
        if (!cookie.empty()) req.set(beast::http::field::cookie, cookie);
      }));
  // The reader enforces the limit itself, a part at a time, so that a message
  // too long is skipped as it comes instead of failing the connection.
  ws.read_message_max(0);
  state_->maxMessageBytes = upgrade.maxMessageBytes;
  ws.control_callback([onPong = upgrade.onPong](websocket::frame_type kind, beast::string_view) {
    if (kind == websocket::frame_type::pong && onPong) onPong();
  });
  ws.text(true);
  ws.async_handshake(target.host + ":" + target.port, target.path,
                     [done = std::move(done)](beast::error_code e) {
                       done(e ? "WebSocket handshake failed: " + e.message() : std::string());
                     });
}

}  // namespace platform::net::detail
