/*
 * Settles the opening request with either a 401 response or a WebSocket upgrade. A refusal or a
 * failed upgrade finishes in End with 1006; a successful upgrade counts the connection as open,
 * then streams at once unless the server waits for a join.
 */
#pragma once

// Session members that answer the opening request: the refusal, or the
// WebSocket accept and the start of the connection.

#include "tools/battle-server/Session.h"

namespace battle_server {

template <class Ws>
void Session<Ws>::Refuse() {
  // Shared with the completion handler, because async_write only refers to the message, which must
  // live until the write ends.
  auto response = std::make_shared<http::response<http::string_body>>(http::status::unauthorized, 11);
  response->set(http::field::content_type, "text/plain");
  response->body() = "missing handshake cookie";
  response->prepare_payload();
  http::async_write(ws_.next_layer(), *response,
                    [self = this->shared_from_this(), response](beast::error_code, std::size_t) {
                      beast::error_code ignored;
                      beast::get_lowest_layer(self->ws_).socket().shutdown(tcp::socket::shutdown_both,
                                                                           ignored);
                      self->End(1006);
                    });
}

template <class Ws>
void Session<Ws>::Accept() {
  ws_.async_accept(request_, [self = this->shared_from_this()](beast::error_code ec) {
    if (ec) return self->End(1006);
    self->OnOpen();
  });
}

template <class Ws>
void Session<Ws>::OnOpen() {
  server_->Record([&] { ++server_->open; });
  // End lowers the open count only when this is set, so it pairs with the increment.
  opened_ = true;
  ws_.text(true);
  if (!server_->options.waitForJoin) {
    StreamFrom(-1);
    if (plan_.ignorePings) return Freeze();
  }
  Read();
}

}  // namespace battle_server
