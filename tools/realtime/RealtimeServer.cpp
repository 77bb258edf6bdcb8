#include "tools/realtime/RealtimeServer.h"

#include <boost/asio/post.hpp>
#include <boost/json/parse.hpp>

#include "tools/realtime/ServerState.h"

namespace realtime {

void RealtimeServer::Impl::Connect(server_stream::ByteStream stream) {
  links.Add(StartSession(shared_from_this(), std::move(stream)));
}

RealtimeServer::RealtimeServer() : impl_(std::make_shared<Impl>()) {
  impl_->Sweep();
  impl_->acceptor.Start(
      [impl = impl_.get()](server_stream::ByteStream stream) { impl->Connect(std::move(stream)); });
}

RealtimeServer::~RealtimeServer() { Stop(); }

void RealtimeServer::Stop() {
  // Every connection is closed and the timer cancelled, so the pending
  // operations finish and the thread runs out of work.
  impl_->acceptor.Stop([impl = impl_.get()] {
    impl->stopped = true;
    impl->sweep.cancel();
    for (auto& link : impl->links.TakeAll()) link->Cut();
  });
}

uint16_t RealtimeServer::Port() const { return impl_->acceptor.Port(); }

std::string RealtimeServer::Url() const { return impl_->acceptor.Url(); }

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
