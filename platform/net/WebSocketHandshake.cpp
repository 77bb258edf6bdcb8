// The opening WebSocket handshake of WsTransport (see WebSocketTransport.h);
// plain streams are instantiated here, TLS streams in
// WebSocketSecureHandshake.cpp.

#include "platform/net/WebSocketUpgrade.h"

namespace platform::net::detail {

template void UpgradeStream<PlainStream>(PlainStream&, const WsTarget&, const WsUpgrade&, WsTransport::Done);

void WsTransport::Upgrade(const WsTarget& target, const WsUpgrade& upgrade, Done done) {
  state_->WithStream([&](auto& ws) { UpgradeStream(ws, target, upgrade, std::move(done)); });
}

}  // namespace platform::net::detail
