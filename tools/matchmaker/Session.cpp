// Session members that play the script and end the connection, and the
// server's handles on a session.

#include <boost/asio/post.hpp>

#include "tools/matchmaker/Session.h"

namespace matchmaker {

void Session::Play(std::size_t step) {
  if (!answers_ || step >= answers_->size() || ended_) return;
  timer_.expires_after((*answers_)[step].delay);
  timer_.async_wait([self = shared_from_this(), step](beast::error_code ec) {
    if (ec || self->ended_) return;
    const Answer& a = (*self->answers_)[step];
    if (a.cut) return self->Cut();
    self->Send(a.frame);
    self->Play(step + 1);
  });
}

void Session::End() {
  if (ended_) return;
  ended_ = true;
  timer_.cancel();
  if (open_) {
    std::lock_guard lock(server_->mu);
    --server_->open;
  }
  server_->Notify();
  beast::error_code ignored;
  ws_.next_layer().socket().close(ignored);
}

std::shared_ptr<Session> NewSession(std::shared_ptr<MatchmakerServer::Impl> server,
                                    server_stream::ByteStream stream, int32_t number) {
  return std::make_shared<Session>(std::move(server), std::move(stream), number);
}

void Start(Session& session) { session.Start(); }
void Send(Session& session, std::string frame) { session.Send(std::move(frame)); }
void Cut(Session& session) { session.Cut(); }

}  // namespace matchmaker
