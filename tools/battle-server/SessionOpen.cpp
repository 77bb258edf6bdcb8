// Session members that take the opening request: the TLS handshake, the
// HTTP upgrade request and the check of its cookies.

#include <algorithm>

#include "tools/battle-server/Session.h"

namespace battle_server {

void Session::Start() {
  // The HTTP request travels inside TLS, so reading waits for the handshake; a plain stream starts
  // reading at once.
  if (ws_.next_layer().Tls()) {
    ws_.next_layer().AsyncHandshake([self = shared_from_this()](beast::error_code ec) {
      if (ec) return self->End(1006);
      self->ReadRequest();
    });
  } else {
    ReadRequest();
  }
}

void Session::ReadRequest() {
  // buffer_ and request_ are members because the read uses them until its handler runs.
  http::async_read(ws_.next_layer(), buffer_, request_,
                   [self = shared_from_this()](beast::error_code ec, std::size_t) {
                     if (ec) return self->End(1006);
                     self->OnRequest();
                   });
}

void Session::OnRequest() {
  RecordedHandshake h;
  h.connection = number_;
  h.target = std::string(request_.target());
  if (auto it = request_.find(http::field::cookie); it != request_.end())
    h.cookies = SplitCookies(it->value());
  bool ok = websocket::is_upgrade(request_);
  for (const auto& name : server_->options.requiredCookies) {
    // Only names are compared: a required cookie sent with an empty value still counts as found.
    bool found =
        std::any_of(h.cookies.begin(), h.cookies.end(), [&](const auto& c) { return c.first == name; });
    ok = ok && found;
  }
  h.accepted = ok && !plan_.holdHandshake;
  server_->Record([&] { server_->handshakes.push_back(h); });
  if (plan_.holdHandshake) {  // keeps the connection, never answers
    // After this return no pending operation owns the session, so the entry in held keeps it and
    // its socket alive.
    server_->Record([&] { server_->held.push_back(shared_from_this()); });
    return;
  }
  if (!ok) return Refuse();
  Accept();
}

std::shared_ptr<SessionBase> StartSession(std::shared_ptr<BattleServer::Impl> server,
                                          server_stream::ByteStream stream, int32_t number, FaultPlan plan) {
  // Start calls shared_from_this, which needs an owning shared_ptr, so it runs after make_shared
  // and not in the constructor.
  auto session = std::make_shared<Session>(std::move(server), Ws(std::move(stream)), number, plan);
  session->Start();
  return session;
}

}  // namespace battle_server
