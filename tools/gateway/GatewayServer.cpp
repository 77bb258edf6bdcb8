/*
 * Serves scripted HTTP/1.1 replies over blocking sockets, one thread to a connection. The acceptor
 * hands a connection to Take, which starts a worker in Serve; Exchange then loops over the
 * requests: read one, let Pick record it and choose a reply, wait out the delay, turn the reply
 * into a message with Build, write it. One mutex guards the scripts, handlers, records and socket
 * list, while handlers run outside it so that they may call the server back. Stop has to end the
 * acceptor before it collects the workers, and joins them without holding the mutex.
 */
#include "tools/gateway/GatewayServer.h"

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <zlib.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include "tools/server-stream/Acceptor.h"

namespace gateway {

namespace {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// A header name is an RFC 9110 token.
bool IsHeaderName(std::string_view name) {
  constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
  // The emptiness test is needed because all_of is true for an empty range, which would let a
  // nameless header through.
  return !name.empty() && std::all_of(name.begin(), name.end(), [&](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           kSymbols.find(c) != std::string_view::npos;
  });
}

// A header name as it may appear in a message: control bytes as \xNN.
std::string Printable(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : name) {
    // The cast keeps bytes from 0x80 up positive, so that the shift below stays within kHex. A
    // line feed (0x0A) gives index 0 and then 10, hence \x0A.
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F) {
      out += ch;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

// Folds ASCII letters only and so does not depend on the locale. The length test comes first
// because the loop indexes b by a's size.
bool NameEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}
}  // namespace

// Gives back a copy of the value. A header sent with an empty value yields an empty string, an
// absent one nullopt.
std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
  for (const auto& [n, v] : headers) {
    if (NameEquals(n, name)) return v;
  }
  return std::nullopt;
}

std::size_t RecordedRequest::HeaderCount(std::string_view name) const {
  std::size_t count = 0;
  for (const auto& [n, v] : headers) count += NameEquals(n, name) ? 1 : 0;
  return count;
}

namespace {
ScriptedReply Typed(std::string body, int status, const char* contentType) {
  ScriptedReply r;
  r.status = status;
  r.headers.emplace_back("Content-Type", contentType);
  r.body = std::move(body);
  return r;
}
}  // namespace

ScriptedReply ScriptedReply::Json(std::string body, int status) {
  return Typed(std::move(body), status, "application/json");
}

ScriptedReply ScriptedReply::Text(std::string body, int status) {
  return Typed(std::move(body), status, "text/plain");
}

// The status stays at its default of 200 but is never sent: Exchange closes the connection before
// it builds a message.
ScriptedReply ScriptedReply::Cut() {
  ScriptedReply r;
  r.cut = true;
  return r;
}

// Compresses the whole text in one deflate call, which works because the output buffer is sized
// for the worst case beforehand. Throws std::runtime_error when zlib reports a failure.
std::string GzipCompress(std::string_view text) {
  z_stream zs{};
  // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer instead of its
  // own zlib wrapper.
  if (deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("gzip: deflateInit2 failed");
  }
  std::string out(deflateBound(&zs, static_cast<uLong>(text.size())) + 32, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&zs, Z_FINISH);
  // Frees zlib's state before the result is checked, so that the throw below leaks nothing.
  // total_out is a plain field of zs and can still be read afterwards.
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) throw std::runtime_error("gzip: deflate failed");
  out.resize(zs.total_out);
  return out;
}

// The state the acceptor's thread, the workers and the caller share. acceptor, tls and port are
// set by the constructor before the acceptor starts and are read without the lock; the members
// from stopped to scriptErrors need mu.
struct GatewayServer::Impl {
  // The shared acceptor takes the connections (plain: the TLS handshake is
  // the worker's, as the exchange is blocking); each is served on a thread
  // of its own.
  std::optional<server_stream::Acceptor> acceptor;
  std::optional<asio::ssl::context> tls;

  mutable std::mutex mu;
  // Wakes workers that are sitting out a reply's delay when Stop sets stopped.
  std::condition_variable stopCv;
  bool stopped = false;
  std::vector<std::thread> workers;
  // Sockets are added and not removed when a connection ends: Stop shuts each of them down, and
  // ConnectionCount is simply the size of this list.
  std::vector<std::shared_ptr<tcp::socket>> sockets;
  std::map<std::string, std::deque<ScriptedReply>, std::less<>> scripts;
  std::map<std::string, Handler, std::less<>> handlers;
  std::map<std::string, Handler, std::less<>> prefixHandlers;
  std::vector<RecordedRequest> requests;
  std::vector<std::string> scriptErrors;
  uint16_t port = 0;

  // On the acceptor's thread. A connection taken once Stop has begun is
  // closed unserved.
  void Take(server_stream::ByteStream stream) {
    auto socket = std::make_shared<tcp::socket>(std::move(stream.socket()));
    std::lock_guard lock(mu);
    // Checked under the same lock that Stop takes to set the flag, so a connection is either
    // listed here before Stop walks the sockets or dropped. Returning releases the only reference,
    // which closes it.
    if (stopped) return;
    sockets.push_back(socket);
    workers.emplace_back([this, socket] { Serve(socket); });
  }

  // The handler of the longest prefix with paths below it; mu held.
  Handler* PrefixHandler(std::string_view path) {
    // The returned pointer leads into prefixHandlers, so the caller copies the handler before
    // releasing mu. With prefix "/api", "/api/deck" matches, while "/api" itself and "/apiary" do
    // not, as a slash must follow the prefix.
    Handler* found = nullptr;
    std::size_t longest = 0;
    for (auto& [prefix, handler] : prefixHandlers) {
      if (path.size() > prefix.size() && path.starts_with(prefix) && path[prefix.size()] == '/' &&
          prefix.size() >= longest) {
        found = &handler;
        longest = prefix.size();
      }
    }
    return found;
  }

  // Records the request, then looks in a fixed order: a handler for the exact path, a non-empty
  // script queue, the longest matching prefix, and at last a 404. The handler is copied out under
  // the lock.
  ScriptedReply Pick(const RecordedRequest& rec) {
    Handler handler;
    {
      std::lock_guard lock(mu);
      requests.push_back(rec);
      if (auto h = handlers.find(rec.path); h != handlers.end()) {
        handler = h->second;
      } else if (auto s = scripts.find(rec.path); s != scripts.end() && !s->second.empty()) {
        ScriptedReply reply = s->second.front();
        // The last reply is kept. With A scripted and B queued after it, three requests get A, B
        // and B.
        if (s->second.size() > 1) s->second.pop_front();
        return reply;
      } else if (Handler* below = PrefixHandler(rec.path)) {
        handler = *below;
      } else {
        return ScriptedReply::Text("no script for " + rec.path, 404);
      }
    }
    try {
      // mu is free here, so a handler can use the server's own methods without deadlock. Workers
      // may run the same handler at once; it has to lock whatever state it shares.
      return handler(rec);
    } catch (const std::exception& e) {
      return ScriptError(rec, std::string("the handler threw: ") + e.what());
    }
  }

  // A reply the test cannot have meant: recorded, and answered with 500 so
  // that the client sees a failure instead of the server dying.
  ScriptedReply ScriptError(const RecordedRequest& rec, const std::string& what) {
    std::string text = rec.method + " " + rec.path + ": " + what;
    {
      std::lock_guard lock(mu);
      scriptErrors.push_back(text);
    }
    return ScriptedReply::Text("scripting error: " + text, 500);
  }

  // Turns a scripted reply into a message, or throws when HTTP cannot carry it. Exchange catches
  // that and reports it through ScriptError.
  static http::response<http::string_body> Build(const ScriptedReply& reply, bool keepAlive) {
    if (reply.status < 100 || reply.status > 999) {
      throw std::invalid_argument("status " + std::to_string(reply.status) + " is not a three-digit code");
    }
    http::response<http::string_body> res;
    res.result(static_cast<unsigned>(reply.status));
    res.version(11);
    for (const auto& [n, v] : reply.headers) {
      // The explicit length 3 makes the NUL part of the searched set; without it the literal would
      // end at the NUL and only line breaks would be found.
      if (!IsHeaderName(n) || v.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        throw std::invalid_argument(
            "header \"" + Printable(n) +
            "\" cannot be sent: not a header name, or a line break or NUL in its value");
      }
      // insert keeps repeated names as separate fields, so a script can send two Set-Cookie
      // headers; set would leave just the last.
      res.insert(n, v);
    }
    if (reply.gzip) {
      res.set(http::field::content_encoding, "gzip");
      res.body() = GzipCompress(reply.body);
    } else {
      res.body() = reply.body;
    }
    // Comes after the body is in place, because prepare_payload derives Content-Length from it.
    res.keep_alive(keepAlive);
    res.prepare_payload();  // throws for a body HTTP forbids (1xx, 204, 304)
    return res;
  }

  // Waits for d unless the server stops first; false when stopped.
  bool Delay(std::chrono::milliseconds d) {
    // wait_for returns the predicate's value: true once stopped, false when the time ran out. The
    // negation makes true mean that the reply may go out.
    std::unique_lock lock(mu);
    return !stopCv.wait_for(lock, d, [this] { return stopped; });
  }

  template <class Stream>
  void Exchange(Stream& stream) {
    // Lives outside the loop because a read may take in bytes of the next request, which the
    // following round must still find here.
    beast::flat_buffer buffer;
    for (;;) {
      http::request<http::string_body> req;
      boost::system::error_code ec;
      http::read(stream, buffer, req, ec);
      // Covers the client closing, Stop shutting the socket down and a request that does not
      // parse: all end the connection without a reply.
      if (ec) return;
      RecordedRequest rec;
      rec.method = std::string(req.method_string());
      rec.target = std::string(req.target());
      auto q = rec.target.find('?');
      // Without a "?" q is npos and substr takes the whole target. "/deck?x=1" gives path "/deck"
      // and query "x=1".
      rec.path = rec.target.substr(0, q);
      if (q != std::string::npos) rec.query = rec.target.substr(q + 1);
      for (const auto& f : req)
        rec.headers.emplace_back(std::string(f.name_string()), std::string(f.value()));
      rec.body = req.body();
      ScriptedReply reply = Pick(rec);
      // The delay comes before the cut, so a script can hold a client for a while and then drop
      // it.
      if (reply.delay.count() > 0 && !Delay(reply.delay)) return;
      if (reply.cut) return;
      http::response<http::string_body> res;
      try {
        res = Build(reply, req.keep_alive());
      } catch (const std::exception& e) {
        // This second Build is outside the try: it gets ScriptError's plain 500 text reply, which
        // passes the checks.
        res = Build(ScriptError(rec, std::string("the scripted reply cannot be sent: ") + e.what()),
                    req.keep_alive());
      }
      http::write(stream, res, ec);
      if (ec || !req.keep_alive()) return;
    }
  }

  void Serve(std::shared_ptr<tcp::socket> socket) {
    if (tls) {
      asio::ssl::stream<tcp::socket&> stream(*socket, *tls);
      boost::system::error_code ec;
      stream.handshake(asio::ssl::stream_base::server, ec);
      if (!ec) Exchange(stream);
    } else {
      Exchange(*socket);
    }
    boost::system::error_code ignored;
    // The sockets list still holds a reference, so the descriptor stays open; it is the shutdown
    // that tells the client the connection is over.
    socket->shutdown(tcp::socket::shutdown_both, ignored);
  }
};

GatewayServer::GatewayServer(GatewayServerOptions options) : impl_(std::make_shared<Impl>()) {
  if (!options.certificatePem.empty()) {
    impl_->tls.emplace(asio::ssl::context::tls_server);
    impl_->tls->use_certificate_chain(asio::buffer(options.certificatePem));
    impl_->tls->use_private_key(asio::buffer(options.privateKeyPem), asio::ssl::context::pem);
  }
  if (!options.listen) return;
  impl_->acceptor.emplace(options.port);
  // With port 0 the system picks one, so the real number is read back from the acceptor, and
  // before any connection can arrive.
  impl_->port = impl_->acceptor->Port();
  impl_->acceptor->Start(
      [impl = impl_.get()](server_stream::ByteStream stream) { impl->Take(std::move(stream)); });
}

GatewayServer::~GatewayServer() { Stop(); }

// A second call returns at once, so the destructor may follow an explicit Stop. It must not run
// inside a handler on a worker, which would then join itself.
void GatewayServer::Stop() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(impl_->mu);
    if (impl_->stopped) return;
    impl_->stopped = true;
    // Makes blocked reads and writes on the workers return, without which the joins below could
    // wait forever on idle clients.
    for (auto& s : impl_->sockets) ::shutdown(s->native_handle(), SHUT_RDWR);
  }
  impl_->stopCv.notify_all();
  // Done without mu, since a Take under way on the acceptor's thread needs it to finish.
  // Afterwards no new worker can appear, so the swap below catches them all.
  if (impl_->acceptor) impl_->acceptor->Stop();
  {
    std::lock_guard lock(impl_->mu);
    workers.swap(impl_->workers);
  }
  for (auto& w : workers) w.join();
}

uint16_t GatewayServer::port() const { return impl_->port; }

std::string GatewayServer::baseUrl() const {
  return std::string(impl_->tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(impl_->port);
}

ScriptedReply GatewayServer::Answer(const RecordedRequest& request) { return impl_->Pick(request); }

void GatewayServer::SetConfig(std::string body) { Script("/config", ScriptedReply::Json(std::move(body))); }

void GatewayServer::Script(const std::string& path, ScriptedReply reply) {
  std::lock_guard lock(impl_->mu);
  // A handler for the exact path would be asked before the queue, so it has to go for the script
  // to take effect.
  impl_->handlers.erase(path);
  auto& queue = impl_->scripts[path];
  queue.clear();
  queue.push_back(std::move(reply));
}

// Leaves a handler for the path in place, which then goes on answering ahead of the queue. On a
// path without replies this one becomes the first.
void GatewayServer::Then(const std::string& path, ScriptedReply reply) {
  std::lock_guard lock(impl_->mu);
  impl_->scripts[path].push_back(std::move(reply));
}

void GatewayServer::SetHandler(const std::string& path, Handler handler) {
  std::lock_guard lock(impl_->mu);
  impl_->handlers[path] = std::move(handler);
}

// The prefix is given without a trailing slash, since the match looks for the slash right after
// it.
void GatewayServer::SetPrefixHandler(const std::string& prefix, Handler handler) {
  std::lock_guard lock(impl_->mu);
  impl_->prefixHandlers[prefix] = std::move(handler);
}

std::vector<RecordedRequest> GatewayServer::Requests() const {
  std::lock_guard lock(impl_->mu);
  return impl_->requests;
}

std::vector<RecordedRequest> GatewayServer::RequestsTo(std::string_view path) const {
  std::lock_guard lock(impl_->mu);
  std::vector<RecordedRequest> out;
  for (const auto& r : impl_->requests) {
    if (r.path == path) out.push_back(r);
  }
  return out;
}

std::size_t GatewayServer::CountTo(std::string_view path) const { return RequestsTo(path).size(); }

std::vector<std::string> GatewayServer::ScriptErrors() const {
  std::lock_guard lock(impl_->mu);
  return impl_->scriptErrors;
}

std::size_t GatewayServer::ConnectionCount() const {
  std::lock_guard lock(impl_->mu);
  return impl_->sockets.size();
}

// Forgets the recorded requests only; script errors, scripts and the connection count stay as they
// are.
void GatewayServer::ClearRequests() {
  std::lock_guard lock(impl_->mu);
  impl_->requests.clear();
}

}  // namespace gateway
