/*
 * Instantiates the Session template's opening steps for TLS streams and provides the function that
 * creates and starts such a session.
 */
#include "tools/battle-server/SessionOpen.h"
#include "tools/battle-server/TlsStream.h"

namespace battle_server {

template void Session<TlsWs>::Start();
template void Session<TlsWs>::ReadRequest();
template void Session<TlsWs>::OnRequest();

std::shared_ptr<SessionBase> StartTlsSession(std::shared_ptr<BattleServer::Impl> server, tcp::socket socket,
                                             int32_t number, FaultPlan plan) {
  // Taken before server is moved from in the call below, which needs both.
  asio::ssl::context& tls = *server->tls;
  auto session = std::make_shared<Session<TlsWs>>(
      std::move(server), TlsWs(beast::tcp_stream(std::move(socket)), tls), number, plan);
  session->Start();
  return session;
}

}  // namespace battle_server
