// The session member that refuses the opening request.

#include "tools/battle-server/Session.h"

namespace battle_server {

// Turns the client away with a plain HTTP 401, written beneath the WebSocket layer, then shuts the
// socket down and ends the session whether or not the write succeeded.
void Session::Refuse() {
  auto response = std::make_shared<http::response<http::string_body>>(http::status::unauthorized, 11);
  response->set(http::field::content_type, "text/plain");
  response->body() = "missing handshake cookie";
  response->prepare_payload();
  // The handler's copy of response keeps the message alive until the write completes.
  http::async_write(
      ws_.next_layer(), *response, [self = shared_from_this(), response](beast::error_code, std::size_t) {
        beast::error_code ignored;
        beast::get_lowest_layer(self->ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        self->End(1006);
      });
}

}  // namespace battle_server
