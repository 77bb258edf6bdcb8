// Session members for reading the client's frames and writing the server's.

#include <algorithm>
#include <mutex>

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>

#include "tools/matchmaker/Session.h"

namespace matchmaker {

// Each completed read starts the next one, and the captured self keeps the session alive
// meanwhile.
void Session::Read() {
  ws_.async_read(in_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec) return self->End();
    std::string text = beast::buffers_to_string(self->in_.data());
    self->in_.consume(self->in_.size());
    // The type is taken here because the text is moved into the frame record below.
    const bool findMatch = TypeOf(text) == 1000;
    {
      std::lock_guard lock(self->server_->mu);
      self->server_->frames.push_back({self->number_, std::move(text)});
    }
    self->server_->Notify();
    if (findMatch && !self->answering_) {
      self->answering_ = true;
      const MatchmakerOptions& options = self->server_->options;
      if (self->answers_ == &options.answers && !options.laterAnswers.empty()) {
        std::lock_guard lock(self->server_->mu);
        // Counts only requests on the default answers. With two laterAnswers, count 0 keeps the
        // default, 1 takes index 0, 2 takes index 1, and 5 is capped to index 1 as well.
        const std::size_t later = static_cast<std::size_t>(self->server_->matchesAsked++);
        if (later > 0)
          self->answers_ = &options.laterAnswers[std::min(later, options.laterAnswers.size()) - 1];
      }
      self->Play(0);
    }
    self->Read();
  });
}

void Session::Flush() {
  // A websocket stream allows one write at a time, so writing_ holds back further calls until the
  // handler sends the next message.
  if (writing_ || out_.empty() || !open_ || ended_) return;
  writing_ = true;
  ws_.async_write(asio::buffer(out_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
    self->writing_ = false;
    // The write reads straight from the front element, so it may be removed only once the write
    // has completed.
    self->out_.pop_front();
    if (ec) return self->End();
    self->Flush();
  });
}

}  // namespace matchmaker
