// The start and the end of a connection.

#include "tools/realtime/Session.h"

namespace realtime {

void Session::End() {
  if (ended_) return;
  ended_ = true;
  if (open_) server_->service.Close(number_);
  Close();
}

std::shared_ptr<Link> StartSession(std::shared_ptr<RealtimeServer::Impl> server,
                                   server_stream::ByteStream stream) {
  auto s = std::make_shared<Session>(std::move(server), Ws(std::move(stream)));
  s->Start();
  return s;
}

}  // namespace realtime
