#include "tools/realtime/RealtimeServer.h"

#include <boost/asio/post.hpp>
#include <boost/json/parse.hpp>

#include "tools/realtime/ServerState.h"

namespace realtime {

void RealtimeServer::Impl::Accept() {
  acceptor.async_accept([self = shared_from_this()](const boost::system::error_code& ec, tcp::socket socket) {
    // A connection accepted just before Stop is closed, not served.
    if (ec || self->stopped) return;
    std::shared_ptr<Link> link = StartSession(self, std::move(socket));
    {
      std::lock_guard lock(self->mu);
      self->links.push_back(link);
    }
    self->Accept();
  });
}

RealtimeServer::RealtimeServer() : impl_(std::make_shared<Impl>()) {
  tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
  impl_->acceptor.open(endpoint.protocol());
  impl_->acceptor.set_option(asio::socket_base::reuse_address(true));
  impl_->acceptor.bind(endpoint);
  impl_->acceptor.listen();
  impl_->Accept();
  impl_->Sweep();
  impl_->thread = std::thread([impl = impl_] { impl->io.run(); });
}

RealtimeServer::~RealtimeServer() { Stop(); }

void RealtimeServer::Stop() {
  if (!impl_->thread.joinable()) return;
  // Every connection is closed and the timer cancelled, so the pending
  // operations finish and the thread runs out of work.
  asio::post(impl_->io, [impl = impl_] {
    impl->stopped = true;
    boost::system::error_code ignored;
    impl->acceptor.close(ignored);
    impl->sweep.cancel();
    std::vector<std::shared_ptr<Link>> links;
    {
      std::lock_guard lock(impl->mu);
      for (auto& weak : impl->links)
        if (auto link = weak.lock()) links.push_back(std::move(link));
      impl->links.clear();
    }
    for (auto& link : links) link->Cut();
  });
  impl_->thread.join();
}

uint16_t RealtimeServer::Port() const { return impl_->acceptor.local_endpoint().port(); }

std::string RealtimeServer::Url() const {
  return "ws://127.0.0.1:" + std::to_string(Port()) + "/";
}

void RealtimeServer::AddChannelToGroup(const std::string& group, const std::string& channel) {
  impl_->service.AddChannelToGroup(group, channel);
}
void RealtimeServer::Refuse(const std::string& op, int32_t status, int32_t count) {
  impl_->service.Refuse(op, status, count);
}
int64_t RealtimeServer::Publish(const std::string& channel, const std::string& messageJson,
                                const std::string& publisher) {
  return impl_->service.Publish(channel, boost::json::parse(messageJson), publisher);
}
void RealtimeServer::Presence(const std::string& action, const std::string& channel, const std::string& userId) {
  impl_->service.Presence(action, channel, userId);
}
void RealtimeServer::CutAll() { impl_->service.CutAll(); }
void RealtimeServer::SendStatus(const std::string& operation, int32_t status) {
  impl_->service.SendStatus(operation, status);
}
void RealtimeServer::SendFrame(const std::string& frameJson) { impl_->service.SendFrame(frameJson); }
std::vector<RecordedFrame> RealtimeServer::Frames() const { return impl_->service.Frames(); }
std::vector<RecordedFrame> RealtimeServer::FramesOf(const std::string& op) const {
  std::vector<RecordedFrame> out;
  for (auto& f : Frames()) {
    if (f.op == op) out.push_back(std::move(f));
  }
  return out;
}
int32_t RealtimeServer::ConnectionCount() const { return impl_->service.ConnectionCount(); }
int32_t RealtimeServer::OpenConnections() const { return impl_->service.OpenConnections(); }
std::vector<std::string> RealtimeServer::Present(const std::string& channel) const {
  return impl_->service.Present(channel);
}
bool RealtimeServer::WaitFor(const std::function<bool(const RealtimeServer&)>& ready,
                             std::chrono::milliseconds timeout) const {
  return impl_->service.WaitFor([&] { return ready(*this); }, timeout);
}

}  // namespace realtime
