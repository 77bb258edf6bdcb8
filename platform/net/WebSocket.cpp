/*
 * Implements the WebSocket handle over an Impl that the strand's pending callbacks own jointly
 * with it. ConnectAsync checks the address and cookies, then posts the chain Start, OnConnected,
 * OnUpgraded, after which reads and writes each run one at a time. Public calls change state under
 * the lock and post the rest to the strand. A connection that was started ends in Finish, which
 * answers the queued writes and raises onClose last. Ping and the destructor wait on the condition
 * variable changed.
 */
#include "platform/net/WebSocket.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include <boost/url/parse.hpp>

#include "engine/Debug.h"
#include "platform/executor/Executor.h"
#include "platform/net/HttpMessage.h"
#include "platform/net/WebSocketTransport.h"

namespace platform::net {

using detail::WsRead;
using detail::WsTarget;
using detail::WsTransport;

namespace {

WsTarget ParseWsUrl(const std::string& url) {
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
// entry points runs on the socket's strand.
struct WebSocket::Impl : std::enable_shared_from_this<Impl> {
  // Members are initialised in the order they are declared, so options must stay before executor,
  // and executor before transport.
  explicit Impl(WebSocketOptions o)
      : options(std::move(o)),
        executor(options.executor ? *options.executor : platform::executor::Executor::Instance()),
        transport(executor) {}

  WebSocketOptions options;
  platform::executor::Executor& executor;
  WsTransport transport;

  std::mutex lock;  // guards handlers, cookies, state, the write queue and events raised
  Handlers handlers;
  std::function<void(std::size_t)> onTooLong;
  bool connecting = false;  // ConnectAsync has posted the socket's first step
  // An event is being raised (the strand raises one at a time), and where.
  bool raising = false;
  std::thread::id raisingOn;
  std::vector<std::pair<std::string, std::string>> cookies;
  WebSocketState state = WebSocketState::New;
  // Set once, together with state Closed; completions that arrive later, such as OnRead, look at
  // it and return.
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

  // Raises one event unless the handle has let go of its handlers; the
  // handle's destructor waits for an event being raised.
  // pick reads the handler under the lock.
  template <class Pick, class... Args>
  bool RaisePicked(Pick pick, Args&&... args) {
    // A copy, called without the lock: a handler may then call SendAsync or SetHandlers, which
    // take the same lock, and the stored one may be replaced or cleared while the copy runs.
    decltype(pick()) handler;
    {
      std::lock_guard<std::mutex> guard(lock);
      handler = pick();
      if (!handler) return false;
      raising = true;
      raisingOn = std::this_thread::get_id();
    }
    // Clears the flag even when the handler throws; otherwise the handle's destructor could wait
    // for ever.
    struct Raised {
      Impl* impl;
      ~Raised() {
        std::lock_guard<std::mutex> guard(impl->lock);
        impl->raising = false;
        impl->changed.notify_all();
      }
    } raised{this};
    handler(std::forward<Args>(args)...);
    return true;
  }
  template <class F, class... Args>
  void Raise(F Handlers::*which, Args&&... args) {
    RaisePicked([this, which] { return handlers.*which; }, std::forward<Args>(args)...);
  }

  void Fail(const std::string& what) {
    Raise(&Handlers::onError, what);
    Finish(CloseStatus::Abnormal, what);
  }

  // Closes the socket once; later calls return at the finished test. The writes are taken out
  // under the lock but answered outside it, because done may call back into the socket. A write in
  // progress is among them: it gets false here, and OnWritten then finds the queue empty, so its
  // done is not called twice.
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
    Raise(&Handlers::onClose, code, reason);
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
      // Two cookies a=1 and b=2 give the single header value "a=1; b=2".
      for (const auto& [name, value] : cookies) {
        if (!upgrade.cookieHeader.empty()) upgrade.cookieHeader += "; ";
        upgrade.cookieHeader += name + "=" + value;
      }
    }
    upgrade.maxMessageBytes = options.maxMessageBytes;
    upgrade.timeout = options.connectTimeout;
    // Weak, because transport is a member of Impl: a shared pointer kept inside it would keep Impl
    // alive for ever.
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
      // Raised before the first read starts, so no onMessage can precede it.
      Raise(&Handlers::onOpen);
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

  // Ends the socket or, once the event's handler has returned, starts the next read, so messages
  // are raised one after another. A message flagged neither tooLong nor text raises nothing.
  void OnRead(WsRead r) {
    if (finished) return;
    if (!r.error.empty()) {
      if (r.peerClosed) return Finish(r.closeCode, r.closeReason);
      // While our close is under way it reads the peer's close frame itself,
      // and this read ends without it: the close's end finishes the socket,
      // with the code of the frame (or an error).
      if (ReadyState() == WebSocketState::Closing) return;
      Raise(&Handlers::onError, "WebSocket read failed: " + r.error);
      return Finish(CloseStatus::Abnormal, {});
    }
    if (r.tooLong) {
      // Falls back to onError when no handler for long messages is set; either way reading goes
      // on.
      if (!RaisePicked([this] { return onTooLong; }, options.maxMessageBytes)) {
        Raise(&Handlers::onError,
              "WebSocket message dropped: longer than " + std::to_string(options.maxMessageBytes) + " bytes");
      }
    } else if (r.text) {
      Raise(&Handlers::onMessage, r.message);
    }
    Read();
  }

  // Starts at most one write. It is posted for each queued text and called again after each
  // successful write, so a call that finds one in progress can simply return.
  void PumpWrites() {
    Outgoing* next = nullptr;
    {
      std::lock_guard<std::mutex> guard(lock);
      if (writing || writes.empty() || state != WebSocketState::Open) return;
      writing = true;
      // Still valid once the lock is released: push_back on a deque does not move its elements,
      // and entries are removed on the strand alone.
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
    // Called outside the lock, since done may call SendAsync. After a failed write the next text
    // is not started from here.
    if (done.done) done.done(sent);
    if (sent) PumpWrites();
  }

  // Acts by state: an open socket starts the closing handshake, one still connecting finishes at
  // once with Abnormal, and a repeated close finds Closing and does nothing. Texts still queued
  // are no longer started, as PumpWrites requires Open; Finish answers them with false.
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
  // The strand's pending steps hold the state too; it goes with the last.
  // Events are not raised after the handle is gone, and the one being raised
  // is waited for, unless this is it: released from one of its own events.
  Impl* impl = impl_.get();
  std::unique_lock<std::mutex> guard(impl->lock);
  impl->handlers = {};
  impl->onTooLong = nullptr;
  const bool connecting = impl->connecting;
  // Waiting for an event raised on this very thread would never end, so that case skips the wait.
  // The done callbacks of writes are not covered by raising and may still be called later.
  if (!(impl->raising && impl->raisingOn == std::this_thread::get_id())) {
    impl->changed.wait(guard, [impl] { return !impl->raising; });
  }
  guard.unlock();
  // Without a posted first step there is no connection to end. With one, Finish runs on the
  // strand; the handlers are gone, so it raises nothing, but queued writes still get their false.
  if (connecting) {
    impl->transport.Post([self = impl_] { self->Finish(CloseStatus::Abnormal, "socket released"); });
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
    impl->target = ParseWsUrl(url_);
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
  // With the executor shut down there is no strand step to rely on, so the socket is closed right
  // here and no event is raised.
  if (!impl->executor.Accepting()) {
    engine::Debug::LogError("WebSocket: the executor has shut down; " + url_ + " is not opened");
    std::lock_guard<std::mutex> guard(impl->lock);
    impl->state = WebSocketState::Closed;
    impl->finished = true;
    impl->changed.notify_all();
    return;
  }
  if (!problem.empty()) engine::Debug::LogError("WebSocket: " + problem);
  {
    std::lock_guard<std::mutex> guard(impl->lock);
    impl->connecting = true;
  }
  impl->transport.Post([impl = impl_, problem] {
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
    // The state test and the push share one lock with Finish: a text is either queued before
    // Finish takes the queue, and answered with false, or refused here, and then done is never
    // called.
    std::lock_guard<std::mutex> guard(impl->lock);
    if (impl->state != WebSocketState::Open) return false;
    impl->writes.push_back({std::move(text), std::move(done)});
  }
  impl->transport.Post([self = impl->shared_from_this()] { self->PumpWrites(); });
  return true;
}

// Blocks until the write has ended. Must not be called on the strand, for example from a handler:
// the write needs the strand that this call would be holding up.
bool WebSocket::Send(std::string text) {
  // Shared, because the callback may run after Send has returned on IoStopped and its locals are
  // gone.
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
  // A write still queued when the executor stops never ends: looked at
  // every 50 ms.
  std::unique_lock<std::mutex> guard(*m);
  while (!cv->wait_for(guard, std::chrono::milliseconds(50), [&] { return result->has_value(); })) {
    if (impl_->executor.IoStopped()) return false;
  }
  return **result;
}

// Reads the pong count before the ping is posted, so a quick answer is not missed. The wait also
// ends when the socket leaves Open; the last comparison turns that, like a timeout, into false
// unless a pong was counted. Any pong counted meanwhile serves as the answer.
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
    // Never connected: closed without an event, and a later ConnectAsync does nothing.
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
