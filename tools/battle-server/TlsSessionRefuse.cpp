/*
 * Instantiates the Session template's refusal of an opening request for TLS.
 */
#include "tools/battle-server/SessionAnswer.h"
#include "tools/battle-server/TlsStream.h"

namespace battle_server {

template void Session<TlsWs>::Refuse();

}  // namespace battle_server
