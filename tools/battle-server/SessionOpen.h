/*
 * Carries a new connection from its first bytes to a decision: a TLS handshake where the stream
 * has one, one HTTP request, then Refuse, Accept or silence. The asynchronous steps continue in
 * their completion handlers, which own the session meanwhile; a failed handshake or read goes to
 * End with 1006.
 */
#pragma once

// Session members that take the opening request: the TLS handshake, the
// HTTP upgrade request and the check of its cookies.

#include <algorithm>

#include <boost/asio/ssl/stream_base.hpp>

#include "tools/battle-server/Session.h"

namespace battle_server {

template <class Ws>
void Session<Ws>::Start() {
  // Decided at compile time: for a stream type without async_handshake this branch is discarded,
  // since the call would not compile.
  if constexpr (requires {
                  ws_.next_layer().async_handshake(asio::ssl::stream_base::server, [](beast::error_code) {});
                }) {
    ws_.next_layer().async_handshake(asio::ssl::stream_base::server,
                                     [self = this->shared_from_this()](beast::error_code ec) {
                                       if (ec) return self->End(1006);
                                       self->ReadRequest();
                                     });
  } else {
    ReadRequest();
  }
}

template <class Ws>
void Session<Ws>::ReadRequest() {
  http::async_read(ws_.next_layer(), buffer_, request_,
                   [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                     if (ec) return self->End(1006);
                     self->OnRequest();
                   });
}

template <class Ws>
void Session<Ws>::OnRequest() {
  RecordedHandshake h;
  h.connection = number_;
  h.target = std::string(request_.target());
  if (auto it = request_.find(http::field::cookie); it != request_.end())
    h.cookies = SplitCookies(it->value());
  bool ok = websocket::is_upgrade(request_);
  for (const auto& name : server_->options.requiredCookies) {
    bool found =
        std::any_of(h.cookies.begin(), h.cookies.end(), [&](const auto& c) { return c.first == name; });
    // With two required names and only the second one sent, ok turns false on the first and stays
    // false.
    ok = ok && found;
  }
  // A held request is recorded as not accepted, even with every required cookie present.
  h.accepted = ok && !plan_.holdHandshake;
  server_->Record([&] { server_->handshakes.push_back(h); });
  if (plan_.holdHandshake) {  // keeps the connection, never answers
    server_->Record([&] { server_->held.push_back(this->shared_from_this()); });
    return;
  }
  if (!ok) return Refuse();
  Accept();
}

}  // namespace battle_server
