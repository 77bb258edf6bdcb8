// The session member for writing frames.

#include <boost/beast/websocket.hpp>

#include "tools/realtime/Session.h"

namespace realtime {

void Session::Flush() {
  if (writing_ || out_.empty() || !open_ || ended_) return;
  writing_ = true;
  // The write refers to the front string without copying it, so the string leaves the queue only
  // once the write has completed.
  ws_.async_write(asio::buffer(out_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
    self->writing_ = false;
    self->out_.pop_front();
    if (ec) return self->End();
    self->Flush();
  });
}

}  // namespace realtime
