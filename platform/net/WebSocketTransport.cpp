#include "platform/net/WebSocketTransport.h"

#include <boost/asio/post.hpp>

#include "platform/net/TlsContext.h"
#include "platform/net/WebSocketStream.h"

namespace platform::net::detail {

WsTransport::WsTransport() : state_(std::make_unique<State>()) {}

WsTransport::~WsTransport() = default;

void WsTransport::Run() {
  state_->io.run();
  Drain();
}

void WsTransport::Drain() {
  state_->io.restart();
  state_->io.poll();
}

void WsTransport::Post(std::function<void()> work) { asio::post(state_->io, std::move(work)); }

void WsTransport::Stop() {
  state_->work.reset();
  state_->io.stop();
}

void WsTransport::Create(const WsTarget& target, const TlsContextPtr& tls) {
  auto ws = std::make_unique<WsStream>(state_->io);
  if (target.secure) {
    TlsContextPtr context = tls ? tls : TlsContext::Default();
    ws->next_layer().UseTls(*context, target.host);
  }
  state_->ws = std::move(ws);
}

void WsTransport::Open(const WsTarget& target, std::chrono::milliseconds timeout, Done done) {
  State& state = *state_;
  state.resolver.emplace(state.io);
  state.resolver->async_resolve(
      target.host, target.port,
      [&state, timeout, done = std::move(done)](beast::error_code ec, tcp::resolver::results_type results) {
        if (ec) return done("WebSocket resolve failed: " + ec.message());
        WsByteStream& bytes = state.ws->next_layer();
        bytes.Connect(results, timeout, [&bytes, done](const std::string& error) {
          if (!error.empty()) return done(error);
          bytes.Handshake(done);
        });
      });
}

void WsTransport::Abort() {
  if (state_->resolver) state_->resolver->cancel();
  if (state_->ws) state_->ws->next_layer().Close();
}

}  // namespace platform::net::detail
