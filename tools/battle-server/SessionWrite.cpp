// Session members for writing frames.

#include "tools/battle-server/Session.h"

namespace battle_server {

// Sends outgoing_ in order, one write at a time: writing_ blocks a second, and each successful
// completion calls Flush for the next frame, then Pump.
void Session::Flush() {
  if (writing_ || outgoing_.empty() || !opened_ || ended_) return;
  writing_ = true;
  ws_.async_write(asio::buffer(outgoing_.front().first),
                  [self = shared_from_this()](beast::error_code ec, std::size_t) {
                    self->writing_ = false;
                    const bool scripted = self->outgoing_.front().second;
                    // Moved out first, because pop_front destroys the entry and FrameWritten still
                    // needs the text.
                    const std::string text = std::move(self->outgoing_.front().first);
                    self->outgoing_.pop_front();
                    if (ec) return;
                    if (scripted) {
                      ++self->sent_;
                      self->server_->FrameWritten(text);
                      // Only scripted frames count: with cutAfterFrames 2 the socket closes after
                      // the second, without a WebSocket close frame. A negative value never cuts.
                      if (self->plan_.cutAfterFrames >= 0 && self->sent_ >= self->plan_.cutAfterFrames) {
                        beast::error_code ignored;
                        beast::get_lowest_layer(self->ws_).socket().close(ignored);
                        return;
                      }
                    }
                    self->Flush();
                    self->Pump();
                  });
}

}  // namespace battle_server
