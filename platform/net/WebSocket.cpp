#include "platform/net/WebSocket.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include <boost/url/parse.hpp>

#include "engine/Debug.h"
#include "platform/net/HttpMessage.h"
#include "platform/net/WebSocketTransport.h"

namespace platform::net {

using detail::WsRead;
using detail::WsTarget;
using detail::WsTransport;

namespace {

WsTarget ParseUrl(const std::string& url) {
  auto parsed = boost::urls::parse_uri(url);
  if (!parsed) throw std::runtime_error("not a WebSocket address");
  WsTarget t;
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

// The socket's logic; the transport does the I/O. Everything but the public
// entry points runs on the socket's I/O thread.
struct WebSocket::Impl : std::enable_shared_from_this<Impl> {
  explicit Impl(WebSocketOptions o) : options(std::move(o)) {}

  WebSocketOptions options;
  WsTransport transport;
  std::thread thread;
  std::thread::id threadId;

  std::mutex lock;  // guards handlers, cookies, state and the write queue
  Handlers handlers;
  std::function<void(std::size_t)> onTooLong;
  std::vector<std::pair<std::string, std::string>> cookies;
  WebSocketState state = WebSocketState::New;
  bool finished = false;
  std::condition_variable changed;  // state, pongs and finished writes
  uint64_t pongs = 0;

  struct Outgoing {
    std::string text;
    std::function<void(bool)> done;
  };
  std::deque<Outgoing> writes;
  bool writing = false;
  WsTarget target;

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
    transport.Abort();
    if (auto h = CopyHandlers().onClose) h(code, reason);
    // Nothing more happens on this socket: end its thread now rather than
    // after the timers of abandoned operations.
    transport.Stop();
  }

  void Start() {
    try {
      transport.Create(target, options.tls);
    } catch (const std::exception& e) {
      Fail(std::string("WebSocket set-up failed: ") + e.what());
      return;
    }
    transport.Open(target, options.connectTimeout,
                   [self = shared_from_this()](const std::string& error) { self->OnConnected(error); });
  }

  void OnConnected(const std::string& error) {
    if (finished) return;
    if (!error.empty()) return Fail(error);
    detail::WsUpgrade upgrade;
    {
      std::lock_guard<std::mutex> guard(lock);
      for (const auto& [name, value] : cookies) {
        if (!upgrade.cookieHeader.empty()) upgrade.cookieHeader += "; ";
        upgrade.cookieHeader += name + "=" + value;
      }
    }
    upgrade.maxMessageBytes = options.maxMessageBytes;
    upgrade.timeout = options.connectTimeout;
    upgrade.onPong = [weak = weak_from_this()] {
      if (auto self = weak.lock()) {
        std::lock_guard<std::mutex> guard(self->lock);
        ++self->pongs;
        self->changed.notify_all();
      }
    };
    transport.Upgrade(target, upgrade,
                      [self = shared_from_this()](const std::string& e) { self->OnUpgraded(e); });
  }

  void OnUpgraded(const std::string& error) {
    if (finished) return;
    if (!error.empty()) return Fail(error);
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
    transport.Read([self = shared_from_this()](WsRead r) { self->OnRead(std::move(r)); });
  }

  void OnRead(WsRead r) {
    if (finished) return;
    if (!r.error.empty()) {
      if (r.peerClosed) return Finish(r.closeCode, r.closeReason);
      // While our close is under way it reads the peer's close frame itself,
      // and this read ends without it: the close's end finishes the socket,
      // with the code of the frame (or an error).
      if (ReadyState() == WebSocketState::Closing) return;
      if (auto h = CopyHandlers().onError) h("WebSocket read failed: " + r.error);
      return Finish(CloseStatus::Abnormal, {});
    }
    if (r.tooLong) {
      std::function<void(std::size_t)> tooLong;
      {
        std::lock_guard<std::mutex> guard(lock);
        tooLong = onTooLong;
      }
      if (tooLong) {
        tooLong(options.maxMessageBytes);
      } else if (auto h = CopyHandlers().onError) {
        h("WebSocket message dropped: longer than " + std::to_string(options.maxMessageBytes) + " bytes");
      }
    } else if (r.text) {
      if (auto h = CopyHandlers().onMessage) h(r.message);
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
    transport.Write(next->text, [self = shared_from_this()](bool sent) { self->OnWritten(sent); });
  }

  void OnWritten(bool sent) {
    Outgoing done;
    {
      std::lock_guard<std::mutex> guard(lock);
      writing = false;
      if (writes.empty()) return;
      done = std::move(writes.front());
      writes.pop_front();
    }
    if (done.done) done.done(sent);
    if (sent) PumpWrites();
  }

  void BeginClose(uint16_t code, std::string reason) {
    if (finished) return;
    WebSocketState s = ReadyState();
    if (s == WebSocketState::Open) {
      SetState(WebSocketState::Closing);
      transport.Close(code, reason, [self = shared_from_this()](WsRead r) {
        // The first close frame received names the outcome (the pending read
        // may have met it first: then the socket has finished already).
        if (r.peerClosed) return self->Finish(r.closeCode, r.closeReason);
        self->Finish(CloseStatus::Abnormal, r.error);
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
    impl->transport.Post([impl] { impl->Finish(CloseStatus::Abnormal, "socket released"); });
    if (std::this_thread::get_id() == impl->threadId) {
      // Released from one of its own events: the thread finishes on its own
      // and frees the state when it ends.
      impl->thread.detach();
      return;
    }
    impl->thread.join();
    impl->transport.Drain();
  }
}

void WebSocket::SetHandlers(Handlers handlers) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  impl_->handlers = std::move(handlers);
}

void WebSocket::SetTooLongHandler(std::function<void(std::size_t maxMessageBytes)> onTooLong) {
  std::lock_guard<std::mutex> guard(impl_->lock);
  impl_->onTooLong = std::move(onTooLong);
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
  impl->thread = std::thread([keep = impl_] { keep->transport.Run(); });
  impl->threadId = impl->thread.get_id();
  impl->transport.Post([impl, problem] {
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
  impl->transport.Post([self = impl->shared_from_this()] { self->PumpWrites(); });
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
  impl->transport.Post([self = impl->shared_from_this()] {
    if (self->ReadyState() != WebSocketState::Open) return;
    self->transport.Ping();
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
  impl->transport.Post([self = impl->shared_from_this(), code, reason = std::move(reason)]() mutable {
    self->BeginClose(code, std::move(reason));
  });
}

WebSocketState WebSocket::ReadyState() const { return impl_->ReadyState(); }

}  // namespace platform::net
