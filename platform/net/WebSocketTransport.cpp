#include "platform/net/WebSocketTransport.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include "platform/executor/Executor.h"

#include "platform/net/TlsContext.h"
#include "platform/net/WebSocketStream.h"

namespace platform::net::detail {

WsTransport::WsTransport(platform::executor::Executor& executor)
    : state_(std::make_unique<State>(asio::make_strand(executor.Io()))) {}

WsTransport::~WsTransport() = default;

void WsTransport::Post(std::function<void()> work) { asio::post(state_->strand, std::move(work)); }

void WsTransport::Create(const WsTarget& target, const TlsContextPtr& tls) {
  auto ws = std::make_unique<WsStream>(state_->strand);
  if (target.secure) {
    TlsContextPtr context = tls ? tls : TlsContext::Default();
    ws->next_layer().UseTls(*context, target.host);
  }
  state_->ws = std::move(ws);
}

void WsTransport::Open(const WsTarget& target, std::chrono::milliseconds timeout, Done done) {
  State& state = *state_;
  state.resolver.emplace(state.strand);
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
