// The opening WebSocket handshake over TLS (see WebSocketUpgrade.h).

#include <boost/beast/websocket/ssl.hpp>

#include "platform/net/WebSocketUpgrade.h"

namespace platform::net::detail {

template void UpgradeStream<SecureStream>(SecureStream&, const WsTarget&, const WsUpgrade&, WsTransport::Done);

}  // namespace platform::net::detail
