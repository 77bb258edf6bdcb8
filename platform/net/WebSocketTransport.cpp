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
  if (!target.secure) {
    state_->stream = std::make_unique<PlainStream>(state_->io);
    return;
  }
  TlsContextPtr context = tls ? tls : TlsContext::Default();
  auto s = std::make_unique<SecureStream>(state_->io, context->native());
  TlsContext::PrepareSession(s->next_layer().native_handle(), target.host);
  state_->stream = std::move(s);
}

void WsTransport::Abort() {
  if (state_->resolver) state_->resolver->cancel();
  state_->WithStream([](auto& ws) {
    beast::error_code ignored;
    beast::get_lowest_layer(ws).socket().close(ignored);
  });
}

}  // namespace platform::net::detail
