// Connecting of WsTransport: name lookup, TCP and, for wss, the TLS
// handshake (see WebSocketTransport.h).

#include <boost/asio/ssl/stream_base.hpp>

#include "platform/net/TlsContext.h"
#include "platform/net/WebSocketStream.h"

namespace platform::net::detail {

namespace {

// Both outcomes go through done: an empty string means success, which a plain ws connection
// reports at once, and other text is the error to show.
void TlsHandshake(WsTransport::State& state, const WsTransport::Done& done) {
  SecureStream* secure = state.Secure();
  if (secure == nullptr) return done({});
  secure->next_layer().async_handshake(asio::ssl::stream_base::client, [secure, done](beast::error_code ec) {
    if (!ec) return done({});
    std::string detail = ec.message();
    // The error code alone does not say what was wrong with a certificate, so the verification
    // result kept by the TLS session is added in brackets when there is one.
    std::string verify = TlsContext::VerifyErrorText(secure->next_layer().native_handle());
    if (!verify.empty()) detail += " (" + verify + ")";
    done("WebSocket TLS handshake failed: " + detail);
  });
}

}  // namespace

void WsTransport::Open(const WsTarget& target, std::chrono::milliseconds timeout, Done done) {
  State& state = *state_;
  // The resolver lives in the state because destroying it would cancel the lookup still running.
  state.resolver.emplace(state.io);
  state.resolver->async_resolve(
      target.host, target.port,
      [&state, timeout, done = std::move(done)](beast::error_code ec, tcp::resolver::results_type results) {
        if (ec) return done("WebSocket resolve failed: " + ec.message());
        state.WithStream([&](auto& ws) {
          auto& layer = beast::get_lowest_layer(ws);
          // This one deadline is not renewed before the TLS handshake, so TCP connect and TLS
          // share it.
          layer.expires_after(timeout);
          layer.async_connect(results, [&state, done](beast::error_code e, const tcp::endpoint&) {
            if (e) return done("WebSocket connect failed: " + e.message());
            TlsHandshake(state, done);
          });
        });
      });
}

}  // namespace platform::net::detail
