/*
 * Instantiates for PlainWs the Session members that answer the opening request and write frames.
 */
#include "tools/battle-server/SessionAnswer.h"
#include "tools/battle-server/SessionWrite.h"

namespace battle_server {

template void Session<PlainWs>::Refuse();
template void Session<PlainWs>::Accept();
template void Session<PlainWs>::OnOpen();
template void Session<PlainWs>::Flush();

}  // namespace battle_server
