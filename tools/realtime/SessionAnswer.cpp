// The session member that takes the opening request and opens the connection.

#include <boost/beast/websocket.hpp>

#include "tools/realtime/Session.h"

namespace realtime {

void Session::AcceptWs() {
  ws_.async_accept([self = shared_from_this()](beast::error_code ec) {
    if (ec) return self->End();
    self->ws_.text(true);
    self->ws_.read_message_max(1 << 20);
    self->number_ = self->server_->service.Open(self);
    self->open_ = true;
    self->Flush();
    self->Read();
  });
}

}  // namespace realtime
