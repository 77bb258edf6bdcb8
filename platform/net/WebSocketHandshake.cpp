// The opening WebSocket handshake of WsTransport (see WebSocketTransport.h).

#include <memory>
#include <string_view>

#include "platform/net/HttpMessage.h"
#include "platform/net/WebSocketStream.h"

namespace platform::net::detail {
namespace {

// The client offers no subprotocol and no extension, so a reply that names
// either chose something never offered, and the connection must fail. Empty
// list elements (blanks and commas alone) name nothing. Returns why the reply
// is refused, or empty.
std::string UnofferedChoice(const websocket::response_type& reply) {
  for (const auto& field : reply) {
    const bool protocol = field.name() == beast::http::field::sec_websocket_protocol;
    if (!protocol && field.name() != beast::http::field::sec_websocket_extensions) continue;
    const std::string_view value(field.value().data(), field.value().size());
    const std::size_t first = value.find_first_not_of(" \t,");
    if (first == std::string_view::npos) continue;
    const std::string_view named = value.substr(first, value.find_last_not_of(" \t,") - first + 1);
    return std::string("the server chose the ") + (protocol ? "subprotocol " : "extension ") +
           QuotedForMessage(named) + ", which was not offered";
  }
  return {};
}

}  // namespace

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
  auto reply = std::make_shared<websocket::response_type>();
  ws.async_handshake(*reply, target.host + ":" + target.port, target.path,
                     [reply, done = std::move(done)](beast::error_code e) {
                       const std::string problem = e ? e.message() : UnofferedChoice(*reply);
                       done(problem.empty() ? std::string() : "WebSocket handshake failed: " + problem);
                     });
}

}  // namespace platform::net::detail
