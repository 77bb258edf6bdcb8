/*
 * Instantiates the Session template's read loop, with its freeze, for TLS streams.
 */
#include "tools/battle-server/SessionRead.h"
#include "tools/battle-server/TlsStream.h"

namespace battle_server {

template void Session<TlsWs>::Read();
template void Session<TlsWs>::OnRead(beast::error_code ec);
template void Session<TlsWs>::Freeze();

}  // namespace battle_server
