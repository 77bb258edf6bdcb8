#include "tools/matchmaker/MatchmakerServer.h"

#include <boost/asio/post.hpp>
#include <boost/json.hpp>

#include "tools/matchmaker/ServerState.h"

namespace matchmaker {

// The "type" of a frame, or -1.
int64_t TypeOf(const std::string& text) {
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(text, ec);
  if (ec || !v.is_object()) return -1;
  const boost::json::value* type = v.as_object().if_contains("type");
  return type && type->is_int64() ? type->as_int64() : -1;
}

void MatchmakerServer::Impl::Connect(server_stream::ByteStream stream) {
  int32_t number = 0;
  {
    std::lock_guard lock(mu);
    number = connections++;
  }
  std::shared_ptr<Session> session = NewSession(shared_from_this(), std::move(stream), number);
  sessions.Add(session);
  Start(*session);
}

MatchmakerServer::MatchmakerServer(MatchmakerOptions options) : impl_(std::make_shared<Impl>()) {
  impl_->options = std::move(options);
  impl_->acceptor.Start(
      [impl = impl_.get()](server_stream::ByteStream stream) { impl->Connect(std::move(stream)); });
}

MatchmakerServer::~MatchmakerServer() { Stop(); }

void MatchmakerServer::Stop() {
  impl_->acceptor.Stop([impl = impl_.get()] {
    for (auto& s : impl->sessions.TakeAll()) Cut(*s);
  });
}

uint16_t MatchmakerServer::Port() const { return impl_->acceptor.Port(); }
std::string MatchmakerServer::Url() const { return impl_->acceptor.Url(); }

std::vector<RecordedHandshake> MatchmakerServer::Handshakes() const {
  std::lock_guard lock(impl_->mu);
  return impl_->handshakes;
}
std::vector<RecordedFrame> MatchmakerServer::Frames() const {
  std::lock_guard lock(impl_->mu);
  return impl_->frames;
}
std::vector<RecordedFrame> MatchmakerServer::FramesOfType(int32_t type) const {
  std::vector<RecordedFrame> out;
  for (auto& f : Frames())
    if (TypeOf(f.text) == type) out.push_back(std::move(f));
  return out;
}
int32_t MatchmakerServer::ConnectionCount() const {
  std::lock_guard lock(impl_->mu);
  return impl_->connections;
}
int32_t MatchmakerServer::OpenConnections() const {
  std::lock_guard lock(impl_->mu);
  return impl_->open;
}

bool MatchmakerServer::WaitFor(const std::function<bool(const MatchmakerServer&)>& ready,
                               std::chrono::milliseconds timeout) const {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!ready(*this)) {
    std::unique_lock lock(impl_->mu);
    if (impl_->changed.wait_until(lock, until) == std::cv_status::timeout) {
      lock.unlock();
      return ready(*this);
    }
  }
  return true;
}

void MatchmakerServer::Broadcast(const std::string& frame) {
  asio::post(impl_->acceptor.io(), [impl = impl_, frame] {
    for (auto& s : impl->sessions.Live()) Send(*s, frame);
  });
}

void MatchmakerServer::CutAll() {
  asio::post(impl_->acceptor.io(), [impl = impl_] {
    for (auto& s : impl->sessions.Live()) Cut(*s);
  });
}

std::string MatchmakerServer::PendingFrame(const std::string& playerId) {
  return boost::json::serialize(boost::json::object{{"type", 1001}, {"playerId", playerId}});
}

std::string MatchmakerServer::MatchMadeFrame(
    const std::string& matchId, const std::string& arenaId,
    const std::vector<std::pair<std::string, std::string>>& players) {
  boost::json::object info;
  for (const auto& [id, name] : players) {
    info[id] = boost::json::object{{"playerId", id}, {"displayName", name}, {"wayriderId", ""},
                                   {"league", ""},   {"developer", false},  {"betaUser", false}};
  }
  return boost::json::serialize(
      boost::json::object{{"type", 1002}, {"matchId", matchId}, {"arenaId", arenaId}, {"playerInfo", info}});
}

std::string MatchmakerServer::StartedFrame(const std::string& matchId, const std::string& dediUrl,
                                           const std::string& arenaId,
                                           const std::vector<std::string>& playerIds) {
  boost::json::array ids;
  for (const auto& id : playerIds) ids.emplace_back(id);
  return boost::json::serialize(boost::json::object{{"type", 1003},
                                                    {"matchId", matchId},
                                                    {"playerIds", ids},
                                                    {"dediUrl", dediUrl},
                                                    {"dediHostname", "127.0.0.1"},
                                                    {"arenaId", arenaId}});
}

std::string MatchmakerServer::DediFailedFrame() { return R"({"type":2003})"; }

std::string MatchmakerServer::DuelExpiredFrame(const std::string& duelId, const std::string& playerId) {
  return boost::json::serialize(
      boost::json::object{{"type", 2006}, {"duelId", duelId}, {"playerId", playerId}});
}

std::vector<Answer> MatchmakerServer::MatchOn(const std::string& battleUrl, const std::string& playerId,
                                              const std::string& matchId) {
  return {Answer::Send(PendingFrame(playerId)),
          Answer::Send(MatchMadeFrame(matchId, "Arena_Forest", {{playerId, "Player"}, {"bot-1", "Bot"}}),
                       std::chrono::milliseconds(20)),
          Answer::Send(StartedFrame(matchId, battleUrl, "Arena_Forest", {playerId, "bot-1"}),
                       std::chrono::milliseconds(20))};
}

}  // namespace matchmaker
