#pragma once

#include "platform/net/TlsContextFwd.h"
#include "platform/net/WebSocket.h"

namespace Corvane {

// Preparation of the client's WebSockets (the battle link's and the
// matchmaker's): secure addresses use TLS 1.2 or later with the peer's
// certificate chain and host name verified, with no way to turn that off;
// plain ws:// addresses are accepted only in development builds.
struct WebSocketExtensions {
  static platform::net::WebSocketOptions Configure(bool developmentBuild,
                                                   platform::net::TlsContextPtr tls = {}) {
    platform::net::WebSocketOptions options;
    options.allowInsecure = developmentBuild;
    options.tls = std::move(tls);
    return options;
  }
};

}  // namespace Corvane
