#include "platform/net/WebSocket.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <variant>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/url/parse.hpp>

#include "engine/Debug.h"
#include "platform/net/HttpMessage.h"

namespace platform::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

namespace {

using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

struct Target {
  bool secure = false;
  std::string host;
  std::string port;
  std::string path;
};

Target ParseUrl(const std::string& url) {
  auto parsed = boost::urls::parse_uri(url);
  if (!parsed) throw std::runtime_error("not a WebSocket address");
  Target t;
  const std::string scheme(parsed->scheme());
  if (scheme == "wss") {
    t.secure = true;
  } else if (scheme != "ws") {
    throw std::runtime_error("address scheme must be ws or wss");
  }
  t.host = std::string(parsed->encoded_host());
  if (t.host.empty()) throw std::runtime_error("address without a host");
  t.port = parsed->has_port() ? std::string(parsed->port()) : std::string(t.secure ? "443" : "80");
  t.path = std::string(parsed->encoded_path());
  if (t.path.empty()) t.path = "/";
  if (parsed->has_query()) t.path += "?" + std::string(parsed->encoded_query());
  return t;
}

}  // namespace

struct WebSocket::Impl : std::enable_shared_from_this<Impl> {
  explicit Impl(WebSocketOptions o) : options(std::move(o)), work(asio::make_work_guard(io)) {}

  WebSocketOptions options;
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work;
  std::thread thread;
  std::thread::id threadId;

  std::mutex lock;  // guards handlers, cookies, state and the write queue
  Handlers handlers;
  std::vector<std::pair<std::string, std::string>> cookies;
  WebSocketState state = WebSocketState::New;
  bool finished = false;
  std::condition_variable changed;  // state, pongs and finished writes
  uint64_t pongs = 0;

  std::variant<std::monostate, std::unique_ptr<PlainStream>, std::unique_ptr<SecureStream>> stream;
  std::optional<tcp::resolver> resolver;
  beast::flat_buffer buffer;
  struct Outgoing {
    std::string text;
    std::function<void(bool)> done;
  };
  std::deque<Outgoing> writes;
  bool writing = false;
  Target target;

  template <class F>
  void WithStream(F&& f) {
    std::visit(
        [&](auto& s) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(s)>, std::monostate>) f(*s);
        },
        stream);
  }

  void SetState(WebSocketState s) {
    std::lock_guard<std::mutex> guard(lock);
    state = s;
    changed.notify_all();
  }

  Handlers CopyHandlers() {
    std::lock_guard<std::mutex> guard(lock);
    return handlers;
  }

  void Fail(const std::string& what) {
    if (auto h = CopyHandlers().onError) h(what);
    Finish(CloseStatus::Abnormal, what);
  }

  void Finish(uint16_t code, const std::string& reason) {
    std::deque<Outgoing> dropped;
    {
      std::lock_guard<std::mutex> guard(lock);
      if (finished) return;
      finished = true;
      state = WebSocketState::Closed;
      dropped.swap(writes);
      changed.notify_all();
    }
    for (auto& w : dropped)
      if (w.done) w.done(false);
    if (resolver) resolver->cancel();
    WithStream([](auto& ws) {
      beast::error_code ignored;
      beast::get_lowest_layer(ws).socket().close(ignored);
    });
    if (auto h = CopyHandlers().onClose) h(code, reason);
    // Nothing more happens on this socket: end its thread now rather than
    // after the timers of abandoned operations.
    work.reset();
    io.stop();
  }

  void Start() {
    try {
      if (!target.secure) {
        stream = std::make_unique<PlainStream>(io);
      } else {
        TlsContextPtr tls = options.tls ? options.tls : TlsContext::Default();
        auto s = std::make_unique<SecureStream>(io, tls->native());
        TlsContext::PrepareSession(s->next_layer().native_handle(), target.host);
        stream = std::move(s);
      }
    } catch (const std::exception& e) {
      Fail(std::string("WebSocket set-up failed: ") + e.what());
      return;
    }
    resolver.emplace(io);
    resolver->async_resolve(target.host, target.port,
                            [self = shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
                              self->OnResolved(ec, std::move(results));
                            });
  }

  void OnResolved(beast::error_code ec, tcp::resolver::results_type results) {
    if (finished) return;
    if (ec) return Fail("WebSocket resolve failed: " + ec.message());
    WithStream([&](auto& ws) {
      auto& layer = beast::get_lowest_layer(ws);
      layer.expires_after(options.connectTimeout);
      layer.async_connect(results, [self = shared_from_this()](beast::error_code e, const tcp::endpoint&) {
        self->OnConnected(e);
      });
    });
  }

  void OnConnected(beast::error_code ec) {
    if (finished) return;
    if (ec) return Fail("WebSocket connect failed: " + ec.message());
    if (auto* secure = std::get_if<std::unique_ptr<SecureStream>>(&stream)) {
      (*secure)->next_layer().async_handshake(asio::ssl::stream_base::client,
                                              [self = shared_from_this()](beast::error_code e) {
                                                self->OnTlsHandshake(e);
                                              });
    } else {
      UpgradeHandshake();
    }
  }

  void OnTlsHandshake(beast::error_code ec) {
    if (finished) return;
    if (ec) {
      std::string detail = ec.message();
      if (auto* secure = std::get_if<std::unique_ptr<SecureStream>>(&stream)) {
        std::string verify = TlsContext::VerifyErrorText((*secure)->next_layer().native_handle());
        if (!verify.empty()) detail += " (" + verify + ")";
      }
      return Fail("WebSocket TLS handshake failed: " + detail);
    }
    UpgradeHandshake();
  }

  void UpgradeHandshake() {
    std::string cookieHeader;
    {
      std::lock_guard<std::mutex> guard(lock);
      for (const auto& [name, value] : cookies) {
        if (!cookieHeader.empty()) cookieHeader += "; ";
        cookieHeader += name + "=" + value;
      }
    }
    WithStream([&](auto& ws) {
      beast::get_lowest_layer(ws).expires_never();
      websocket::stream_base::timeout timeouts{};
      timeouts.handshake_timeout = options.connectTimeout;
      timeouts.idle_timeout = websocket::stream_base::none();
      timeouts.keep_alive_pings = false;
      ws.set_option(timeouts);
      ws.set_option(websocket::stream_base::decorator([cookieHeader](websocket::request_type& req) {
        req.set(beast::http::field::user_agent, "corvane-client");
        if (!cookieHeader.empty()) req.set(beast::http::field::cookie, cookieHeader);
      }));
      ws.read_message_max(options.maxMessageBytes);
      ws.control_callback([weak = weak_from_this()](websocket::frame_type kind, beast::string_view) {
        if (kind != websocket::frame_type::pong) return;
        if (auto self = weak.lock()) {
          std::lock_guard<std::mutex> guard(self->lock);
          ++self->pongs;
          self->changed.notify_all();
        }
      });
      ws.text(true);
      const std::string hostHeader = target.host + ":" + target.port;
      ws.async_handshake(hostHeader, target.path,
                         [self = shared_from_this()](beast::error_code e) { self->OnUpgraded(e); });
    });
  }

  void OnUpgraded(beast::error_code ec) {
    if (finished) return;
    if (ec) return Fail("WebSocket handshake failed: " + ec.message());
    {
      std::lock_guard<std::mutex> guard(lock);
      if (state == WebSocketState::Closing) {
        // Closed while opening: finish the closing handshake without opening.
      } else {
        state = WebSocketState::Open;
      }
      changed.notify_all();
    }
    if (ReadyState() == WebSocketState::Open) {
      if (auto h = CopyHandlers().onOpen) h();
    } else {
      BeginClose(CloseStatus::Normal, {});
    }
    Read();
    PumpWrites();
  }

  WebSocketState ReadyState() {
    std::lock_guard<std::mutex> guard(lock);
    return state;
  }

  void Read() {
    WithStream([&](auto& ws) {
      ws.async_read(buffer, [self = shared_from_this()](beast::error_code e, std::size_t) { self->OnRead(e); });
    });
  }

  void OnRead(beast::error_code ec) {
    if (finished) return;
    if (ec) {
      uint16_t code = CloseStatus::Abnormal;
      std::string reason;
      bool clean = false;
      WithStream([&](auto& ws) {
        if (ec == websocket::error::closed) {
          clean = true;
          code = static_cast<uint16_t>(ws.reason().code);
          reason = std::string(ws.reason().reason.data(), ws.reason().reason.size());
        }
      });
      const bool closing = ReadyState() == WebSocketState::Closing;
      if (!clean && !closing) {
        if (auto h = CopyHandlers().onError) h("WebSocket read failed: " + ec.message());
      }
      return Finish(code, reason);
    }
    bool text = true;
    WithStream([&](auto& ws) { text = ws.got_text(); });
    std::string message = beast::buffers_to_string(buffer.data());
    buffer.consume(buffer.size());
    if (text) {
      if (auto h = CopyHandlers().onMessage) h(message);
    }
    Read();
  }

  void PumpWrites() {
    Outgoing* next = nullptr;
    {
      std::lock_guard<std::mutex> guard(lock);
      if (writing || writes.empty() || state != WebSocketState::Open) return;
      writing = true;
      next = &writes.front();
    }
    WithStream([&](auto& ws) {
      ws.async_write(asio::buffer(next->text),
                     [self = shared_from_this()](beast::error_code e, std::size_t) { self->OnWritten(e); });
    });
  }

  void OnWritten(beast::error_code ec) {
    Outgoing done;
    {
      std::lock_guard<std::mutex> guard(lock);
      writing = false;
      if (writes.empty()) return;
      done = std::move(writes.front());
      writes.pop_front();
    }
    if (done.done) done.done(!ec);
    if (!ec) PumpWrites();
  }

  void BeginClose(uint16_t code, std::string reason) {
    if (finished) return;
    WebSocketState s = ReadyState();
    if (s == WebSocketState::Open) {
      SetState(WebSocketState::Closing);
      WithStream([&](auto& ws) {
        ws.async_close(websocket::close_reason(static_cast<websocket::close_code>(code), reason), [self = shared_from_this()](beast::error_code e) {
          if (e) self->Finish(CloseStatus::Abnormal, e.message());
          // Otherwise the pending read ends with the peer's close frame.
        });
      });
    } else if (s == WebSocketState::Connecting || s == WebSocketState::New) {
      Finish(CloseStatus::Abnormal, "closed before the connection opened");
    }
  }
};

WebSocket::WebSocket(std::string url, WebSocketOptions options)
    : url_(std::move(url)), impl_(std::make_shared<Impl>(std::move(options))) {}

std::shared_ptr<WebSocket> WebSocket::Create(std::string url, WebSocketOptions options) {
  return std::shared_ptr<WebSocket>(new WebSocket(std::move(url), std::move(options)));
}

WebSocket::~WebSocket() {
  // The I/O thread holds the state too; it ends once the socket is closed.
  // Events are not raised after the handle is gone.
  {
    std::lock_guard<std::mutex> guard(impl_->lock);
    impl_->handlers = {};
  }
  Impl* impl = impl_.get();
  if (impl->thread.joinable()) {
    asio::post(impl->io, [impl] { impl->Finish(CloseStatus::Abnormal, "socket released"); });
    if (std::this_thread::get_id() == impl->threadId) {
      // Released from one of its own events: the thread finishes on its own
      // and frees the state when it ends.
      impl->thread.detach();
      return;
    }
    impl->thread.join();
    impl->io.restart();
    impl->io.poll();
  }
}

void WebSocket::SetHandlers(Handlers handlers) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  impl_->handlers = std::move(handlers);
}

void WebSocket::SetCookie(std::string name, std::string value) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  for (auto& c : impl_->cookies) {
    if (c.first == name) {
      c.second = std::move(value);
      return;
    }
  }
  impl_->cookies.emplace_back(std::move(name), std::move(value));
}

void WebSocket::ConnectAsync() {
  Impl* impl = impl_.get();
  {
    std::lock_guard<std::mutex> guard(impl->lock);
    if (impl->state != WebSocketState::New) return;
    impl->state = WebSocketState::Connecting;
  }
  std::string problem;
  try {
    impl->target = ParseUrl(url_);
    if (!impl->target.secure && !impl->options.allowInsecure) {
      problem = "plain ws:// addresses are refused outside development builds";
    }
    std::lock_guard<std::mutex> guard(impl->lock);
    for (auto cookie = impl->cookies.begin(); problem.empty() && cookie != impl->cookies.end(); ++cookie) {
      problem = CookieProblem(cookie->first, cookie->second);
    }
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (!problem.empty()) engine::Debug::LogError("WebSocket: " + problem);
  impl->thread = std::thread([keep = impl_] {
    keep->io.run();
    // Work posted after the socket finished only sees that it has finished;
    // running it releases what it holds.
    keep->io.restart();
    keep->io.poll();
  });
  impl->threadId = impl->thread.get_id();
  asio::post(impl->io, [impl, problem] {
    if (!problem.empty()) {
      impl->Fail("WebSocket: " + problem);
    } else {
      impl->Start();
    }
  });
}

bool WebSocket::SendAsync(std::string text, std::function<void(bool)> done) {
  Impl* impl = impl_.get();
  {
    std::lock_guard<std::mutex> guard(impl->lock);
    if (impl->state != WebSocketState::Open) return false;
    impl->writes.push_back({std::move(text), std::move(done)});
  }
  asio::post(impl->io, [self = impl->shared_from_this()] { self->PumpWrites(); });
  return true;
}

bool WebSocket::Send(std::string text) {
  auto result = std::make_shared<std::optional<bool>>();
  auto m = std::make_shared<std::mutex>();
  auto cv = std::make_shared<std::condition_variable>();
  if (!SendAsync(std::move(text), [result, m, cv](bool ok) {
        std::lock_guard<std::mutex> guard(*m);
        *result = ok;
        cv->notify_all();
      })) {
    return false;
  }
  std::unique_lock<std::mutex> guard(*m);
  cv->wait(guard, [&] { return result->has_value(); });
  return **result;
}

bool WebSocket::Ping(std::chrono::milliseconds timeout) {
  Impl* impl = impl_.get();
  uint64_t before = 0;
  {
    std::lock_guard<std::mutex> guard(impl->lock);
    if (impl->state != WebSocketState::Open) return false;
    before = impl->pongs;
  }
  asio::post(impl->io, [self = impl->shared_from_this()] {
    if (self->ReadyState() != WebSocketState::Open) return;
    self->WithStream([&](auto& ws) {
      ws.async_ping({}, [](beast::error_code) {});
    });
  });
  std::unique_lock<std::mutex> guard(impl->lock);
  return impl->changed.wait_for(guard, timeout, [&] {
    return impl->pongs != before || impl->state != WebSocketState::Open;
  }) && impl->pongs != before;
}

void WebSocket::CloseAsync(uint16_t code, std::string reason) {
  Impl* impl = impl_.get();
  {
    std::lock_guard<std::mutex> guard(impl->lock);
    if (impl->state == WebSocketState::New) {
      impl->state = WebSocketState::Closed;
      impl->finished = true;
      return;
    }
  }
  asio::post(impl->io, [self = impl->shared_from_this(), code, reason = std::move(reason)]() mutable {
    self->BeginClose(code, std::move(reason));
  });
}

WebSocketState WebSocket::ReadyState() const { return impl_->ReadyState(); }

}  // namespace platform::net
