// The session member that accepts the opening request and opens the
// connection.

#include <boost/beast/websocket.hpp>

#include "tools/matchmaker/Session.h"

namespace matchmaker {

void Session::Accept() {
  ws_.async_accept(request_, [self = shared_from_this()](beast::error_code ec2) {
    if (ec2) return self->End();
    self->ws_.text(true);
    self->ws_.read_message_max(1 << 20);
    self->open_ = true;
    {
      std::lock_guard lock(self->server_->mu);
      ++self->server_->open;
    }
    self->server_->Notify();
    self->Flush();
    self->Read();
  });
}

}  // namespace matchmaker
