// Session members that open and end the connection.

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

void Session::End() {
  if (ended_) return;
  ended_ = true;
  if (open_) server_->service.Close(number_);
  Close();
}

std::shared_ptr<Link> StartSession(std::shared_ptr<RealtimeServer::Impl> server, tcp::socket socket) {
  auto s = std::make_shared<Session>(std::move(server), Ws(server_stream::ByteStream(std::move(socket))));
  s->Start();
  return s;
}

}  // namespace realtime
