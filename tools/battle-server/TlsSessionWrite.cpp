/*
 * Instantiates the Session template's outgoing frame writer for TLS streams.
 */
#include "tools/battle-server/SessionWrite.h"
#include "tools/battle-server/TlsStream.h"

namespace battle_server {

template void Session<TlsWs>::Flush();

}  // namespace battle_server
