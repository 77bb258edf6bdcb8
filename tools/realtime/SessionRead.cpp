// The session member for reading the client's frames.

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

#include "tools/realtime/Session.h"

namespace realtime {

void Session::Read() {
  ws_.async_read(in_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec) return self->End();
    const std::string text = beast::buffers_to_string(self->in_.data());
    self->in_.consume(self->in_.size());
    self->server_->service.OnFrame(self->number_, text);
    self->Read();
  });
}

}  // namespace realtime
