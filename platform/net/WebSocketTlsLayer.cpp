// The TLS layer under the WebSocket client (see WebSocketStream.h).

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/ssl/stream_base.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "platform/net/TlsContext.h"
#include "platform/net/WebSocketLayers.h"

namespace platform::net::detail {

void WsByteStream::UseTls(TlsContext& tls, std::string_view host) {
  layers_->secure.emplace(executor_, tls.native());
  layers_->plain.reset();
  TlsContext::PrepareSession(layers_->secure->native_handle(), host);
}

void WsByteStream::Handshake(WsTransport::Done done) {
  SecureLayer* secure = layers_->secure ? &*layers_->secure : nullptr;
  if (secure == nullptr) return done({});
  secure->async_handshake(asio::ssl::stream_base::client,
                          [secure, done = std::move(done)](beast::error_code ec) {
                            if (!ec) return done({});
                            std::string detail = ec.message();
                            std::string verify = TlsContext::VerifyErrorText(secure->native_handle());
                            if (!verify.empty()) detail += " (" + verify + ")";
                            done("WebSocket TLS handshake failed: " + detail);
                          });
}

void WsByteStream::SecureReadSome(std::vector<asio::mutable_buffer> buffers, IoHandler handler) {
  layers_->secure->async_read_some(buffers, asio::bind_executor(executor_, std::move(handler)));
}

void WsByteStream::SecureWriteSome(std::vector<asio::const_buffer> buffers, IoHandler handler) {
  layers_->secure->async_write_some(buffers, asio::bind_executor(executor_, std::move(handler)));
}

void WsByteStream::SecureTeardown(beast::role_type role, beast::error_code& ec) {
  using beast::websocket::teardown;
  teardown(role, *layers_->secure, ec);
}

void WsByteStream::SecureAsyncTeardown(beast::role_type role, StepHandler handler) {
  using beast::websocket::async_teardown;
  async_teardown(role, *layers_->secure, asio::bind_executor(executor_, std::move(handler)));
}

}  // namespace platform::net::detail
