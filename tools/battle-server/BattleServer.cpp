#include "tools/battle-server/BattleServer.h"

#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include "tools/battle-server/ServerState.h"

namespace battle_server {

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

void CheckFrame(const boost::json::value& v, const std::string& where) {
  const auto* o = v.if_object();
  if (!o) throw std::runtime_error(where + ": a frame must be a JSON object");
  const auto* id = o->if_contains("ID");
  if (!id || !id->is_string() || id->get_string().empty())
    throw std::runtime_error(where + ": a frame needs a text \"ID\"");
}

}  // namespace

Script Script::LoadMatchFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the match file " + path);
  Script s;
  std::string line;
  int32_t number = 0;
  int64_t lastIndex = -1;
  bool gameOver = false;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const std::string where = path + " line " + std::to_string(number);
    boost::json::value v;
    try {
      v = boost::json::parse(line);
    } catch (const std::exception&) {
      throw std::runtime_error(where + ": not JSON");
    }
    const auto* o = v.if_object();
    if (!o) throw std::runtime_error(where + ": expected a JSON object");
    if (!o->empty() && o->begin()->key().starts_with("$")) {
      const std::string key(o->begin()->key());
      const boost::json::value& body = o->begin()->value();
      if (key == "$await") {
        if (!body.is_string()) throw std::runtime_error(where + ": $await names the request to wait for");
      } else if (key == "$onJoin") {
        CheckFrame(body, where);
      } else if (key == "$snapshot") {
        const auto* snap = body.if_object();
        if (!snap || !snap->contains("resumeAfter") || !snap->at("resumeAfter").is_int64() ||
            !snap->contains("frames") || !snap->at("frames").is_array()) {
          throw std::runtime_error(where + ": $snapshot needs \"resumeAfter\" and a list of \"frames\"");
        }
        for (const auto& frame : snap->at("frames").as_array()) CheckFrame(frame, where);
      } else if (key != "$final" && key != "$comment") {
        throw std::runtime_error(where + ": unknown directive " + key);
      }
    } else {
      CheckFrame(v, where);
      if (const auto* i = o->if_contains("MessageIndex"); i && !i->is_null()) {
        if (!i->is_int64() || i->get_int64() <= lastIndex) {
          throw std::runtime_error(where + ": \"MessageIndex\" must be a whole number above the one before");
        }
        lastIndex = i->get_int64();
      }
      gameOver = gameOver || o->at("ID").get_string() == "GameOver";
    }
    s.frames.push_back(line);
  }
  if (!gameOver) throw std::runtime_error(path + ": the match never ends (no GameOver frame)");
  return s;
}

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

BattleServer::Impl::Impl(BattleServerOptions o) : options(std::move(o)), acceptor(io) {
  std::map<std::string, int32_t> gates;
  for (const auto& text : options.script.frames) {
    ScriptFrame f;
    f.text = text;
    try {
      boost::json::value v = boost::json::parse(text);
      if (const auto* o2 = v.if_object()) {
        if (const auto* gate = o2->if_contains("$await")) {
          f.awaitId = std::string(gate->as_string());
          f.awaitCount = ++gates[f.awaitId];
          f.text.clear();
        } else if (const auto* snap = o2->if_contains("$snapshot")) {
          const boost::json::object& s2 = snap->as_object();
          resumeAfter = static_cast<int32_t>(s2.at("resumeAfter").to_number<int64_t>());
          for (const auto& frame : s2.at("frames").as_array())
            snapshot.push_back(boost::json::serialize(frame));
          hasSnapshot = true;
          continue;
        } else if (const auto* greet = o2->if_contains("$onJoin")) {
          onJoin.push_back(boost::json::serialize(*greet));
          continue;
        } else if (!o2->empty() && o2->begin()->key().starts_with("$")) {
          continue;  // a note for the client or the reader ("$final", "$comment")
        }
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

int32_t BattleServer::Impl::Received(const std::string& id) const {
  std::lock_guard<std::mutex> guard(lock);
  // A client is known by its "clientId" cookie: a request resent on a new
  // connection counts once, a new client's requests count anew.
  std::map<int32_t, std::string> clients;
  for (const auto& h : handshakes) {
    for (const auto& [name, value] : h.cookies) {
      if (name == "clientId") clients[h.connection] = value;
    }
  }
  std::set<std::pair<std::string, int32_t>> seen;
  for (const auto& r : requests) {
    if (r.id == id && r.messageIndex >= 0) seen.emplace(clients[r.connection], r.messageIndex);
  }
  return static_cast<int32_t>(seen.size());
}

void BattleServer::Impl::Accept() {
  acceptor.async_accept([self = shared_from_this()](boost::system::error_code ec, tcp::socket socket) {
    if (ec) return;
    int32_t number = 0;
    {
      std::lock_guard<std::mutex> guard(self->lock);
      number = self->connections++;
    }
    self->Notify();
    FaultPlan plan = self->options.faults ? self->options.faults(number) : FaultPlan{};
    std::shared_ptr<SessionBase> session = StartSession(self, std::move(socket), number, plan);
    {
      std::lock_guard<std::mutex> guard(self->lock);
      self->sessions.push_back(session);
    }
    self->Accept();
  });
}

BattleServer::BattleServer(BattleServerOptions options) : impl_(std::make_shared<Impl>(std::move(options))) {
  if (!impl_->options.certificatePem.empty()) {
    impl_->tls = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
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
    boost::system::error_code ignored;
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
