#include "tools/matchmaker/MatchmakerServer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/json.hpp>

namespace matchmaker {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

std::vector<std::pair<std::string, std::string>> SplitCookies(std::string_view header) {
  std::vector<std::pair<std::string, std::string>> out;
  while (!header.empty()) {
    const auto semi = header.find(';');
    std::string_view part = header.substr(0, semi);
    header = semi == std::string_view::npos ? std::string_view() : header.substr(semi + 1);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    if (part.empty()) continue;
    const auto eq = part.find('=');
    out.emplace_back(std::string(part.substr(0, eq)),
                     eq == std::string_view::npos ? std::string() : std::string(part.substr(eq + 1)));
  }
  return out;
}

// The "type" of a frame, or -1.
int64_t TypeOf(const std::string& text) {
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(text, ec);
  if (ec || !v.is_object()) return -1;
  const boost::json::value* type = v.as_object().if_contains("type");
  return type && type->is_int64() ? type->as_int64() : -1;
}

}  // namespace

class Session;

struct MatchmakerServer::Impl : std::enable_shared_from_this<Impl> {
  MatchmakerOptions options;
  asio::io_context io;
  tcp::acceptor acceptor{io};
  std::thread thread;
  bool stopped = false;  // on the io thread

  mutable std::mutex mu;
  mutable std::condition_variable changed;
  std::vector<RecordedHandshake> handshakes;
  std::vector<RecordedFrame> frames;
  int32_t connections = 0;
  int32_t open = 0;
  std::vector<std::weak_ptr<Session>> sessions;

  void Accept();
  void Notify() { changed.notify_all(); }
};

class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(std::shared_ptr<MatchmakerServer::Impl> server, tcp::socket socket, int32_t number)
      : server_(std::move(server)), ws_(std::move(socket)), timer_(ws_.get_executor()), number_(number) {}

  void Start() {
    http::async_read(ws_.next_layer(), buffer_, request_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnRequest(ec); });
  }

  // On the io thread.
  void Send(std::string frame) {
    out_.push_back(std::move(frame));
    Flush();
  }
  void Cut() {
    beast::error_code ignored;
    ws_.next_layer().socket().close(ignored);
    timer_.cancel();
  }

 private:
  void OnRequest(beast::error_code ec) {
    if (ec) return End();
    RecordedHandshake rec;
    rec.connection = number_;
    rec.target = std::string(request_.target());
    if (auto it = request_.find(http::field::cookie); it != request_.end())
      rec.cookies = SplitCookies(it->value());
    bool ok = websocket::is_upgrade(request_);
    for (const auto& name : server_->options.requiredCookies) {
      bool found = false;
      for (const auto& [n, v] : rec.cookies) found = found || (n == name && !v.empty());
      ok = ok && found;
    }
    rec.accepted = ok;
    {
      std::lock_guard lock(server_->mu);
      server_->handshakes.push_back(rec);
    }
    server_->Notify();
    if (!ok) {
      auto res = std::make_shared<http::response<http::string_body>>(http::status::unauthorized, 11);
      res->body() = "refused";
      res->prepare_payload();
      http::async_write(ws_.next_layer(), *res,
                        [self = shared_from_this(), res](beast::error_code, std::size_t) { self->End(); });
      return;
    }
    ws_.async_accept(request_, [self = shared_from_this()](beast::error_code ec2) {
      if (ec2) return self->End();
      self->ws_.text(true);
      self->ws_.read_message_max(1 << 20);
      self->open_ = true;
      {
        std::lock_guard lock(self->server_->mu);
        ++self->server_->open;
      }
      self->server_->Notify();
      self->Flush();
      self->Read();
    });
  }

  void Read() {
    ws_.async_read(in_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->End();
      std::string text = beast::buffers_to_string(self->in_.data());
      self->in_.consume(self->in_.size());
      const bool findMatch = TypeOf(text) == 1000;
      {
        std::lock_guard lock(self->server_->mu);
        self->server_->frames.push_back({self->number_, std::move(text)});
      }
      self->server_->Notify();
      if (findMatch && !self->answering_) {
        self->answering_ = true;
        self->Play(0);
      }
      self->Read();
    });
  }

  void Play(std::size_t step) {
    const auto& answers = server_->options.answers;
    if (step >= answers.size() || ended_) return;
    timer_.expires_after(answers[step].delay);
    timer_.async_wait([self = shared_from_this(), step](beast::error_code ec) {
      if (ec || self->ended_) return;
      const Answer& a = self->server_->options.answers[step];
      if (a.cut) return self->Cut();
      self->Send(a.frame);
      self->Play(step + 1);
    });
  }

  void Flush() {
    if (writing_ || out_.empty() || !open_ || ended_) return;
    writing_ = true;
    ws_.async_write(asio::buffer(out_.front()),
                    [self = shared_from_this()](beast::error_code ec, std::size_t) {
                      self->writing_ = false;
                      self->out_.pop_front();
                      if (ec) return self->End();
                      self->Flush();
                    });
  }

  void End() {
    if (ended_) return;
    ended_ = true;
    timer_.cancel();
    if (open_) {
      std::lock_guard lock(server_->mu);
      --server_->open;
    }
    server_->Notify();
    beast::error_code ignored;
    ws_.next_layer().socket().close(ignored);
  }

  std::shared_ptr<MatchmakerServer::Impl> server_;
  websocket::stream<beast::tcp_stream> ws_;
  asio::steady_timer timer_;
  beast::flat_buffer buffer_;
  beast::flat_buffer in_;
  http::request<http::string_body> request_;
  std::deque<std::string> out_;
  int32_t number_;
  bool open_ = false, writing_ = false, ended_ = false, answering_ = false;
};

void MatchmakerServer::Impl::Accept() {
  acceptor.async_accept([self = shared_from_this()](const boost::system::error_code& ec, tcp::socket socket) {
    if (ec || self->stopped) return;
    int32_t number = 0;
    {
      std::lock_guard lock(self->mu);
      number = self->connections++;
    }
    auto session = std::make_shared<Session>(self, std::move(socket), number);
    {
      std::lock_guard lock(self->mu);
      self->sessions.push_back(session);
    }
    session->Start();
    self->Accept();
  });
}

MatchmakerServer::MatchmakerServer(MatchmakerOptions options) : impl_(std::make_shared<Impl>()) {
  impl_->options = std::move(options);
  tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
  impl_->acceptor.open(endpoint.protocol());
  impl_->acceptor.set_option(asio::socket_base::reuse_address(true));
  impl_->acceptor.bind(endpoint);
  impl_->acceptor.listen();
  impl_->Accept();
  impl_->thread = std::thread([impl = impl_] { impl->io.run(); });
}

MatchmakerServer::~MatchmakerServer() { Stop(); }

void MatchmakerServer::Stop() {
  if (!impl_->thread.joinable()) return;
  asio::post(impl_->io, [impl = impl_] {
    impl->stopped = true;
    boost::system::error_code ignored;
    impl->acceptor.close(ignored);
    std::vector<std::shared_ptr<Session>> live;
    {
      std::lock_guard lock(impl->mu);
      for (auto& weak : impl->sessions)
        if (auto s = weak.lock()) live.push_back(std::move(s));
      impl->sessions.clear();
    }
    for (auto& s : live) s->Cut();
  });
  impl_->thread.join();
}

uint16_t MatchmakerServer::Port() const { return impl_->acceptor.local_endpoint().port(); }
std::string MatchmakerServer::Url() const { return "ws://127.0.0.1:" + std::to_string(Port()) + "/"; }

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
  asio::post(impl_->io, [impl = impl_, frame] {
    std::vector<std::shared_ptr<Session>> live;
    {
      std::lock_guard lock(impl->mu);
      for (auto& weak : impl->sessions)
        if (auto s = weak.lock()) live.push_back(std::move(s));
    }
    for (auto& s : live) s->Send(frame);
  });
}

void MatchmakerServer::CutAll() {
  asio::post(impl_->io, [impl = impl_] {
    std::vector<std::shared_ptr<Session>> live;
    {
      std::lock_guard lock(impl->mu);
      for (auto& weak : impl->sessions)
        if (auto s = weak.lock()) live.push_back(std::move(s));
    }
    for (auto& s : live) s->Cut();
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

std::vector<Answer> MatchmakerServer::MatchOn(const std::string& battleUrl, const std::string& playerId) {
  return {Answer::Send(PendingFrame(playerId)),
          Answer::Send(MatchMadeFrame("match-1", "Arena_Forest", {{playerId, "Player"}, {"bot-1", "Bot"}}),
                       std::chrono::milliseconds(20)),
          Answer::Send(StartedFrame("match-1", battleUrl, "Arena_Forest", {playerId, "bot-1"}),
                       std::chrono::milliseconds(20))};
}

}  // namespace matchmaker
