// The TCP layer under the WebSocket client (see WebSocketStream.h); TLS is in
// WebSocketTlsLayer.cpp.

#include <boost/asio/bind_executor.hpp>
#include <boost/beast/websocket/teardown.hpp>

#include "platform/net/WebSocketLayers.h"

namespace platform::net::detail {

WsByteStream::WsByteStream(const executor_type& executor)
    : executor_(executor), layers_(std::make_unique<Layers>(executor)) {}

WsByteStream::~WsByteStream() = default;

void WsByteStream::Connect(const tcp::resolver::results_type& endpoints, std::chrono::milliseconds timeout,
                           WsTransport::Done done) {
  beast::tcp_stream& tcp = layers_->Tcp();
  tcp.expires_after(timeout);
  tcp.async_connect(endpoints, [done = std::move(done)](beast::error_code ec, const tcp::endpoint&) {
    done(ec ? "WebSocket connect failed: " + ec.message() : std::string());
  });
}

void WsByteStream::ExpiresNever() { layers_->Tcp().expires_never(); }

void WsByteStream::Close() {
  beast::error_code ignored;
  layers_->Tcp().socket().close(ignored);
}

// An erased handler's own executor (any_completion_executor) cannot be
// required to never block, which Asio and Beast ask of it when they post a
// completion (Boost 1.81): the layers below see the handler bound to the
// stream's executor instead, the socket's strand.
void WsByteStream::ReadSome(std::vector<asio::mutable_buffer> buffers, IoHandler handler) {
  if (layers_->secure) return SecureReadSome(std::move(buffers), std::move(handler));
  layers_->plain->async_read_some(buffers, asio::bind_executor(executor_, std::move(handler)));
}

void WsByteStream::WriteSome(std::vector<asio::const_buffer> buffers, IoHandler handler) {
  if (layers_->secure) return SecureWriteSome(std::move(buffers), std::move(handler));
  layers_->plain->async_write_some(buffers, asio::bind_executor(executor_, std::move(handler)));
}

void WsByteStream::Teardown(beast::role_type role, beast::error_code& ec) {
  if (layers_->secure) return SecureTeardown(role, ec);
  using beast::websocket::teardown;
  teardown(role, *layers_->plain, ec);
}

void WsByteStream::AsyncTeardown(beast::role_type role, StepHandler handler) {
  if (layers_->secure) return SecureAsyncTeardown(role, std::move(handler));
  using beast::websocket::async_teardown;
  async_teardown(role, *layers_->plain, asio::bind_executor(executor_, std::move(handler)));
}

}  // namespace platform::net::detail
