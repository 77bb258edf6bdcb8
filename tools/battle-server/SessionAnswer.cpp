// Session members that answer the opening request: the WebSocket accept and
// the start of the connection.

#include "tools/battle-server/Session.h"

namespace battle_server {

void Session::Accept() {
  ws_.async_accept(request_, [self = shared_from_this()](beast::error_code ec) {
    if (ec) return self->End(1006);
    self->OnOpen();
  });
}

void Session::OnOpen() {
  server_->Record([&] { ++server_->open; });
  opened_ = true;
  ws_.text(true);
  if (!server_->options.waitForJoin) {
    StreamFrom(-1);
    if (plan_.ignorePings) return Freeze();
  }
  Read();
}

}  // namespace battle_server
