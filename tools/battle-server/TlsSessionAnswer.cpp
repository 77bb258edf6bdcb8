/*
 * Instantiates the Session template's accept and open steps for TLS streams.
 */
#include "tools/battle-server/SessionAnswer.h"
#include "tools/battle-server/TlsStream.h"

namespace battle_server {

template void Session<TlsWs>::Accept();
template void Session<TlsWs>::OnOpen();

}  // namespace battle_server
