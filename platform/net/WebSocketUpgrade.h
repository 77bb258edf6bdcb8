#pragma once

// The opening handshake of WsTransport on one kind of stream. Each kind is
// compiled in its own source (WebSocketHandshake.cpp for ws,
// WebSocketSecureHandshake.cpp for wss): Beast's handshake is the heaviest
// operation to instantiate.

#include <string>
#include <utility>

#include "platform/net/WebSocketStream.h"

namespace platform::net::detail {

template <class Ws>
void UpgradeStream(Ws& ws, const WsTarget& target, const WsUpgrade& upgrade, WsTransport::Done done) {
  beast::get_lowest_layer(ws).expires_never();
  websocket::stream_base::timeout timeouts{};
  timeouts.handshake_timeout = upgrade.timeout;
  timeouts.idle_timeout = websocket::stream_base::none();
  timeouts.keep_alive_pings = false;
  ws.set_option(timeouts);
  ws.set_option(websocket::stream_base::decorator([cookie = upgrade.cookieHeader](websocket::request_type& req) {
    req.set(beast::http::field::user_agent, "corvane-client");
    if (!cookie.empty()) req.set(beast::http::field::cookie, cookie);
  }));
  ws.read_message_max(upgrade.maxMessageBytes);
  ws.control_callback([onPong = upgrade.onPong](websocket::frame_type kind, beast::string_view) {
    if (kind == websocket::frame_type::pong && onPong) onPong();
  });
  ws.text(true);
  ws.async_handshake(target.host + ":" + target.port, target.path, [done = std::move(done)](beast::error_code e) {
    done(e ? "WebSocket handshake failed: " + e.message() : std::string());
  });
}

extern template void UpgradeStream<PlainStream>(PlainStream&, const WsTarget&, const WsUpgrade&, WsTransport::Done);
extern template void UpgradeStream<SecureStream>(SecureStream&, const WsTarget&, const WsUpgrade&, WsTransport::Done);

}  // namespace platform::net::detail
