#include "tools/battle-server/BattleServer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/json.hpp>

namespace battle_server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

Script Script::FromJsonLines(const std::string& text) {
  Script s;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    s.frames.push_back(line);
  }
  return s;
}

Script Script::LoadJsonLinesFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the script file " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return FromJsonLines(text.str());
}

namespace {

struct ScriptFrame {
  int32_t index = -1;  // -1: no index
  std::string text;
};

std::vector<std::pair<std::string, std::string>> SplitCookies(std::string_view header) {
  std::vector<std::pair<std::string, std::string>> out;
  while (!header.empty()) {
    std::size_t end = header.find(';');
    std::string_view part = header.substr(0, end);
    header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    if (part.empty()) continue;
    std::size_t eq = part.find('=');
    if (eq == std::string_view::npos) {
      out.emplace_back(std::string(part), std::string());
    } else {
      out.emplace_back(std::string(part.substr(0, eq)), std::string(part.substr(eq + 1)));
    }
  }
  return out;
}

int64_t NowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

class SessionBase {
 public:
  virtual ~SessionBase() = default;
  virtual void Cut() = 0;
  virtual void Send(std::string frame) = 0;
  // On the server's thread: closes the connection and cancels its timers.
  virtual void Abort() = 0;
};

struct BattleServer::Impl : std::enable_shared_from_this<Impl> {
  explicit Impl(BattleServerOptions o) : options(std::move(o)), acceptor(io) {
    for (const auto& text : options.script.frames) {
      ScriptFrame f;
      f.text = text;
      try {
        boost::json::value v = boost::json::parse(text);
        if (const auto* o2 = v.if_object()) {
          if (const auto* i = o2->if_contains("MessageIndex"); i && i->is_int64()) {
            f.index = static_cast<int32_t>(i->get_int64());
          }
        }
      } catch (const std::exception&) {
        // An unreadable scripted frame is sent as it is.
      }
      frames.push_back(std::move(f));
    }
  }

  BattleServerOptions options;
  std::vector<ScriptFrame> frames;
  asio::io_context io;
  tcp::acceptor acceptor;
  std::optional<asio::ssl::context> tls;
  std::thread thread;

  mutable std::mutex lock;
  mutable std::condition_variable changed;
  std::vector<RecordedHandshake> handshakes;
  std::vector<RecordedRequest> requests;
  std::vector<uint16_t> closeCodes;
  int32_t connections = 0;
  int32_t open = 0;
  std::vector<std::weak_ptr<SessionBase>> sessions;
  std::vector<std::shared_ptr<SessionBase>> held;  // connections whose opening request is never answered

  void Notify() { changed.notify_all(); }

  template <class F>
  void Record(F&& f) {
    {
      std::lock_guard<std::mutex> guard(lock);
      f();
    }
    Notify();
  }

  void Accept();
};

namespace {

template <class Ws>
class Session : public SessionBase, public std::enable_shared_from_this<Session<Ws>> {
 public:
  Session(std::shared_ptr<BattleServer::Impl> server, Ws ws, int32_t number, FaultPlan plan)
      : server_(std::move(server)),
        ws_(std::move(ws)),
        number_(number),
        plan_(plan),
        random_(plan.seed),
        timer_(ws_.get_executor()),
        resume_(ws_.get_executor()) {}

  void Start() {
    if constexpr (requires { ws_.next_layer().async_handshake(asio::ssl::stream_base::server, [](beast::error_code) {}); }) {
      ws_.next_layer().async_handshake(asio::ssl::stream_base::server,
                                       [self = this->shared_from_this()](beast::error_code ec) {
                                         if (ec) return self->End(1006);
                                         self->ReadRequest();
                                       });
    } else {
      ReadRequest();
    }
  }

  void Cut() override {
    asio::post(ws_.get_executor(), [self = this->shared_from_this()] {
      beast::error_code ignored;
      beast::get_lowest_layer(self->ws_).socket().close(ignored);
    });
  }

  void Abort() override {
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
    timer_.cancel();
    resume_.cancel();
  }

  void Send(std::string frame) override {
    asio::post(ws_.get_executor(), [self = this->shared_from_this(), frame = std::move(frame)]() mutable {
      self->Write(std::move(frame));
    });
  }

 private:
  void ReadRequest() {
    http::async_read(ws_.next_layer(), buffer_, request_,
                     [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                       if (ec) return self->End(1006);
                       self->OnRequest();
                     });
  }

  void OnRequest() {
    RecordedHandshake h;
    h.connection = number_;
    h.target = std::string(request_.target());
    if (auto it = request_.find(http::field::cookie); it != request_.end()) h.cookies = SplitCookies(it->value());
    bool ok = websocket::is_upgrade(request_);
    for (const auto& name : server_->options.requiredCookies) {
      bool found = std::any_of(h.cookies.begin(), h.cookies.end(), [&](const auto& c) { return c.first == name; });
      ok = ok && found;
    }
    h.accepted = ok && !plan_.holdHandshake;
    server_->Record([&] { server_->handshakes.push_back(h); });
    if (plan_.holdHandshake) {  // keeps the connection, never answers
      server_->Record([&] { server_->held.push_back(this->shared_from_this()); });
      return;
    }
    if (!ok) {
      auto response = std::make_shared<http::response<http::string_body>>(http::status::unauthorized, 11);
      response->set(http::field::content_type, "text/plain");
      response->body() = "missing handshake cookie";
      response->prepare_payload();
      http::async_write(ws_.next_layer(), *response,
                        [self = this->shared_from_this(), response](beast::error_code, std::size_t) {
                          beast::error_code ignored;
                          beast::get_lowest_layer(self->ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
                          self->End(1006);
                        });
      return;
    }
    ws_.async_accept(request_, [self = this->shared_from_this()](beast::error_code ec) {
      if (ec) return self->End(1006);
      self->OnOpen();
    });
  }

  void OnOpen() {
    server_->Record([&] { ++server_->open; });
    opened_ = true;
    ws_.text(true);
    if (!server_->options.waitForJoin) {
      StreamFrom(-1);
      if (plan_.ignorePings) return Freeze();
    }
    Read();
  }

  void Read() {
    if (reading_) return;
    reading_ = true;
    ws_.async_read(in_, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
      self->reading_ = false;
      self->OnRead(ec);
    });
  }

  void OnRead(beast::error_code ec) {
    if (ec) {
      uint16_t code = ec == websocket::error::closed ? static_cast<uint16_t>(ws_.reason().code) : 1006;
      return End(code);
    }
    RecordedRequest r;
    r.connection = number_;
    r.text = beast::buffers_to_string(in_.data());
    in_.consume(in_.size());
    bool join = false;
    try {
      boost::json::value v = boost::json::parse(r.text);
      if (const auto* o = v.if_object()) {
        if (const auto* id = o->if_contains("ID"); id && id->is_string()) r.id = std::string(id->get_string());
        if (const auto* i = o->if_contains("MessageIndex"); i && i->is_int64())
          r.messageIndex = static_cast<int32_t>(i->get_int64());
        if (const auto* l = o->if_contains("LastMessageReceived"); l && l->is_int64())
          r.lastMessageReceived = static_cast<int32_t>(l->get_int64());
        join = r.id == "JoinGame" || r.id == "ReJoinGame";
      }
    } catch (const std::exception&) {
      // Recorded as it came.
    }
    server_->Record([&] { server_->requests.push_back(r); });
    if (join) StreamFrom(r.lastMessageReceived.value_or(-1));
    if (r.messageIndex >= 0 && server_->options.acknowledgeFor) {
      boost::json::object ack;
      ack["ID"] = "FinishedProcessing";
      ack["Timestamp"] = NowMillis();
      ack["PlayerLivingID"] = *server_->options.acknowledgeFor;
      ack["SourceMessageIndex"] = r.messageIndex;
      ack["CurrentState"] = "";
      Write(boost::json::serialize(ack));
    }
    if (join && plan_.ignorePings && !frozen_) return Freeze();
    Read();
  }

  void Freeze() {
    frozen_ = true;
    if (plan_.resumeReadingAfter.count() <= 0) return;
    resume_.expires_after(plan_.resumeReadingAfter);
    resume_.async_wait([self = this->shared_from_this()](beast::error_code ec) {
      if (!ec) self->Read();
    });
  }

  // (Re)starts the scripted stream after stream index `last`.
  void StreamFrom(int32_t last) {
    std::size_t start = server_->frames.size();
    for (std::size_t i = 0; i < server_->frames.size(); ++i) {
      if (server_->frames[i].index > last) {
        start = i;
        break;
      }
    }
    if (last < 0) start = 0;
    cursor_ = start;
    streaming_ = true;
    Pump();
  }

  void Pump() {
    if (!streaming_ || writing_ || waiting_) return;
    if (!pending_.empty()) return WriteNext();
    while (cursor_ < server_->frames.size()) {
      std::size_t at = cursor_++;
      if (Chance(plan_.dropChance)) continue;
      std::string text = server_->frames[at].text;
      if (cursor_ < server_->frames.size() && Chance(plan_.reorderChance)) {
        pending_.push_back(server_->frames[cursor_++].text);
      }
      pending_.push_back(text);
      if (Chance(plan_.duplicateChance)) pending_.push_back(text);
      return WriteNext();
    }
  }

  bool Chance(double p) {
    if (p <= 0.0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p;
  }

  void WriteNext() {
    if (plan_.frameDelay.count() > 0) {
      waiting_ = true;
      timer_.expires_after(plan_.frameDelay);
      timer_.async_wait([self = this->shared_from_this()](beast::error_code ec) {
        self->waiting_ = false;
        if (ec) return;
        self->WriteScripted();
      });
      return;
    }
    WriteScripted();
  }

  void WriteScripted() {
    if (pending_.empty()) return Pump();
    std::string text = std::move(pending_.front());
    pending_.pop_front();
    Write(std::move(text), true);
  }

  void Write(std::string text, bool scripted = false) {
    outgoing_.push_back({std::move(text), scripted});
    Flush();
  }

  void Flush() {
    if (writing_ || outgoing_.empty() || !opened_ || ended_) return;
    writing_ = true;
    ws_.async_write(asio::buffer(outgoing_.front().first), [self = this->shared_from_this()](beast::error_code ec,
                                                                                           std::size_t) {
      self->writing_ = false;
      const bool scripted = self->outgoing_.front().second;
      self->outgoing_.pop_front();
      if (ec) return;
      if (scripted) {
        ++self->sent_;
        if (self->plan_.cutAfterFrames >= 0 && self->sent_ >= self->plan_.cutAfterFrames) {
          beast::error_code ignored;
          beast::get_lowest_layer(self->ws_).socket().close(ignored);
          return;
        }
      }
      self->Flush();
      self->Pump();
    });
  }

  void End(uint16_t code) {
    if (ended_) return;
    ended_ = true;
    timer_.cancel();
    resume_.cancel();
    const bool wasOpen = opened_;
    server_->Record([&] {
      if (wasOpen) {
        --server_->open;
        server_->closeCodes.push_back(code);
      }
    });
  }

  std::shared_ptr<BattleServer::Impl> server_;
  Ws ws_;
  int32_t number_;
  FaultPlan plan_;
  std::mt19937 random_;
  asio::steady_timer timer_;
  asio::steady_timer resume_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
  beast::flat_buffer in_;
  std::deque<std::pair<std::string, bool>> outgoing_;
  std::deque<std::string> pending_;
  std::size_t cursor_ = 0;
  int32_t sent_ = 0;
  bool streaming_ = false;
  bool writing_ = false;
  bool waiting_ = false;
  bool reading_ = false;
  bool opened_ = false;
  bool ended_ = false;
  bool frozen_ = false;
};

}  // namespace

void BattleServer::Impl::Accept() {
  acceptor.async_accept([self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
    if (ec) return;
    int32_t number = 0;
    {
      std::lock_guard<std::mutex> guard(self->lock);
      number = self->connections++;
    }
    self->Notify();
    FaultPlan plan = self->options.faults ? self->options.faults(number) : FaultPlan{};
    std::shared_ptr<SessionBase> session;
    if (self->tls) {
      using Ws = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
      auto s = std::make_shared<Session<Ws>>(self, Ws(beast::tcp_stream(std::move(socket)), *self->tls), number, plan);
      s->Start();
      session = s;
    } else {
      using Ws = websocket::stream<beast::tcp_stream>;
      auto s = std::make_shared<Session<Ws>>(self, Ws(beast::tcp_stream(std::move(socket))), number, plan);
      s->Start();
      session = s;
    }
    {
      std::lock_guard<std::mutex> guard(self->lock);
      self->sessions.push_back(session);
    }
    self->Accept();
  });
}

BattleServer::BattleServer(BattleServerOptions options) : impl_(std::make_shared<Impl>(std::move(options))) {
  if (!impl_->options.certificatePem.empty()) {
    impl_->tls.emplace(asio::ssl::context::tls_server);
    impl_->tls->use_certificate_chain(asio::buffer(impl_->options.certificatePem));
    impl_->tls->use_private_key(asio::buffer(impl_->options.privateKeyPem), asio::ssl::context::pem);
  }
  tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
  impl_->acceptor.open(endpoint.protocol());
  impl_->acceptor.set_option(asio::socket_base::reuse_address(true));
  impl_->acceptor.bind(endpoint);
  impl_->acceptor.listen();
  impl_->Accept();
  impl_->thread = std::thread([impl = impl_] { impl->io.run(); });
}

BattleServer::~BattleServer() { Stop(); }

void BattleServer::Stop() {
  if (!impl_->thread.joinable()) return;
  // Every connection is closed and every timer cancelled, so the pending
  // operations finish (releasing what they hold) and the thread runs out of
  // work.
  asio::post(impl_->io, [impl = impl_] {
    beast::error_code ignored;
    impl->acceptor.close(ignored);
    std::vector<std::shared_ptr<SessionBase>> sessions;
    {
      std::lock_guard<std::mutex> guard(impl->lock);
      impl->held.clear();
      for (auto& weak : impl->sessions)
        if (auto session = weak.lock()) sessions.push_back(std::move(session));
      impl->sessions.clear();
    }
    for (auto& session : sessions) session->Abort();
  });
  impl_->thread.join();
}

uint16_t BattleServer::Port() const { return impl_->acceptor.local_endpoint().port(); }

std::string BattleServer::Url() const {
  return std::string(impl_->tls ? "wss" : "ws") + "://127.0.0.1:" + std::to_string(Port()) + "/";
}

std::vector<RecordedHandshake> BattleServer::Handshakes() const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->handshakes;
}

std::vector<RecordedRequest> BattleServer::Requests() const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->requests;
}

std::vector<uint16_t> BattleServer::ClientCloseCodes() const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->closeCodes;
}

int32_t BattleServer::ConnectionCount() const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->connections;
}

int32_t BattleServer::OpenConnections() const {
  std::lock_guard<std::mutex> guard(impl_->lock);
  return impl_->open;
}

bool BattleServer::WaitFor(const std::function<bool(const BattleServer&)>& ready,
                           std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (ready(*this)) return true;
    std::unique_lock<std::mutex> guard(impl_->lock);
    if (impl_->changed.wait_until(guard, deadline) == std::cv_status::timeout) {
      guard.unlock();
      return ready(*this);
    }
  }
}

void BattleServer::Broadcast(const std::string& frame) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  for (auto& weak : impl_->sessions)
    if (auto s = weak.lock()) s->Send(frame);
}

void BattleServer::CutAll() {
  std::lock_guard<std::mutex> guard(impl_->lock);
  for (auto& weak : impl_->sessions)
    if (auto s = weak.lock()) s->Cut();
}

}  // namespace battle_server
