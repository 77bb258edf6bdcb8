#include "tools/realtime/WsSession.h"

namespace realtime {

std::shared_ptr<Link> StartSession(std::shared_ptr<RealtimeServer::Impl> server, tcp::socket socket) {
  using Ws = websocket::stream<beast::tcp_stream>;
  auto s = std::make_shared<WsSession<Ws>>(std::move(server), Ws(beast::tcp_stream(std::move(socket))));
  s->Start();
  return s;
}

}  // namespace realtime
