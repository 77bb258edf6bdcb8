/*
 * Instantiates for PlainWs the Session members that open a connection and read from it, and
 * creates such sessions behind the SessionBase type.
 */
#include "tools/battle-server/SessionOpen.h"
#include "tools/battle-server/SessionRead.h"

namespace battle_server {

template void Session<PlainWs>::Start();
template void Session<PlainWs>::ReadRequest();
template void Session<PlainWs>::OnRequest();
template void Session<PlainWs>::Read();
template void Session<PlainWs>::OnRead(beast::error_code ec);
template void Session<PlainWs>::Freeze();

// Takes over the socket, and the session it returns has already been started.
std::shared_ptr<SessionBase> StartPlainSession(std::shared_ptr<BattleServer::Impl> server, tcp::socket socket,
                                               int32_t number, FaultPlan plan) {
  auto session = std::make_shared<Session<PlainWs>>(
      std::move(server), PlainWs(beast::tcp_stream(std::move(socket))), number, plan);
  session->Start();
  return session;
}

}  // namespace battle_server
