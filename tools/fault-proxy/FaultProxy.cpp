#include "tools/fault-proxy/FaultProxy.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include <sys/ioctl.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include "tools/fault-proxy/WireFormat.h"
#include "tools/server-stream/Acceptor.h"

namespace fault_proxy {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

constexpr uint8_t kTlsHandshakeRecord = 0x16;
constexpr std::size_t kReadChunk = 16 * 1024;
// How long a reset waits for what was written to the client to be acknowledged.
constexpr std::chrono::milliseconds kResetDrain{2000};

std::string CutName(CutKind kind) { return kind == CutKind::Reset ? "cut (reset)" : "cut (close)"; }

// One side of a proxied connection: its socket and what was read from it
// but not yet forwarded.
struct Side {
  explicit Side(tcp::socket s) : socket(std::move(s)) {}
  tcp::socket socket;
  std::string buffer;
};

// A server frame or an end for the writer toward the client.
struct Outgoing {
  std::string bytes;
  std::optional<CutKind> end;  // set: close the connection this way instead
};

}  // namespace

class Connection;

struct FaultProxy::Impl {
  explicit Impl(FaultProxyOptions o) : options(std::move(o)), acceptor(options.port) {}

  void Record(std::string line) {
    {
      std::lock_guard lock(mutex);
      actions.push_back(std::move(line));
      ++version;
    }
    changed.notify_all();
  }
  void SawCallKind(const std::string& kind) {
    {
      std::lock_guard lock(mutex);
      if (std::find(callKinds.begin(), callKinds.end(), kind) != callKinds.end()) return;
      callKinds.push_back(kind);
      ++version;
    }
    changed.notify_all();
  }
  // The fault this request takes, if any; each fault once per call kind.
  std::optional<HttpFault> TakeFault(const std::string& kind) {
    for (std::size_t i = 0; i < options.httpFaults.size(); ++i) {
      const HttpFault& fault = options.httpFaults[i];
      if (!fault.callKind.empty() && fault.callKind != kind) continue;
      if (usedFaults.insert({i, kind}).second) return fault;
    }
    return std::nullopt;
  }

  FaultProxyOptions options;
  tcp::endpoint upstream;
  server_stream::Acceptor acceptor;
  // On the proxy's thread.
  std::set<std::pair<std::size_t, std::string>> usedFaults;
  std::vector<std::weak_ptr<Connection>> live;
  bool stopping = false;
  // Read from any thread.
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::vector<std::string> actions;
  std::vector<std::string> callKinds;
  int32_t connections = 0;
  int64_t serverFrames = 0;
  uint64_t version = 0;
};

// Records how a routine of a connection ended when it ended by an
// exception (a bug or no memory): the connection's other routines end as its
// sockets close.
struct Ended {
  FaultProxy::Impl* proxy;
  int32_t id;
  void operator()(const std::exception_ptr& e) const {
    if (!e) return;
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& failure) {
      proxy->Record("connection " + std::to_string(id) + ": ended by " + failure.what());
    }
  }
};

// One proxied connection. Every member runs on the proxy's thread; the
// routines hold the connection alive through the pointer they are given.
// In the HTTP phase one routine reads a request, forwards it (or answers in
// its place) and relays the response; after an upgrade three routines run:
// client frames to upstream, server frames into the outbox, and the outbox
// to the client (its only writer, so a held frame's timer can add to it).
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(FaultProxy::Impl& proxy, tcp::socket client, int32_t id)
      : proxy_(proxy),
        id_(id),
        client_(std::move(client)),
        upstream_(tcp::socket(client_.socket.get_executor())),
        wake_(client_.socket.get_executor()),
        delay_(client_.socket.get_executor()),
        swap_(client_.socket.get_executor()),
        drain_(client_.socket.get_executor()) {}

  static asio::awaitable<void> Run(std::shared_ptr<Connection> self) { co_await self->Serve(); }

  void Close(CutKind kind) {
    if (closed_) return;
    closed_ = true;
    // A reset is the client's: the upstream side always ends with an orderly
    // close, so what the proxy already forwarded reaches the server (a reset
    // can make the server's end drop data it has received but not yet read).
    for (Side* side : {&client_, &upstream_}) {
      error_code ignored;
      if (kind == CutKind::Reset && side == &client_ && side->socket.is_open()) {
        side->socket.set_option(asio::socket_base::linger(true, 0), ignored);
      } else {
        side->socket.shutdown(tcp::socket::shutdown_both, ignored);
      }
      side->socket.close(ignored);
    }
    wake_.cancel();
    delay_.cancel();
    swap_.cancel();
    drain_.cancel();
  }

 private:
  std::string Named() const { return "connection " + std::to_string(id_) + ": "; }
  void Record(const std::string& what) { proxy_.Record(Named() + what); }

  // Reads more of `side` into its buffer; false at its end or on an error.
  asio::awaitable<bool> Fill(Side& side) {
    if (closed_) co_return false;
    char chunk[kReadChunk];
    error_code ec;
    std::size_t n = co_await side.socket.async_read_some(asio::buffer(chunk),
                                                         asio::redirect_error(asio::use_awaitable, ec));
    if (ec || closed_) co_return false;
    side.buffer.append(chunk, n);
    co_return true;
  }

  asio::awaitable<bool> Write(Side& to, std::string_view bytes) {
    error_code ec;
    co_await asio::async_write(to.socket, asio::buffer(bytes.data(), bytes.size()),
                               asio::redirect_error(asio::use_awaitable, ec));
    co_return !ec && !closed_;
  }

  // Forwards the first `n` bytes of `from`'s stream to `to` (or drops them
  // when `to` is null), as they come.
  asio::awaitable<bool> Relay(Side& from, Side* to, uint64_t n) {
    while (n > 0) {
      if (from.buffer.empty() && !co_await Fill(from)) co_return false;
      std::size_t take = static_cast<std::size_t>(std::min<uint64_t>(n, from.buffer.size()));
      if (to != nullptr && !co_await Write(*to, std::string_view(from.buffer).substr(0, take)))
        co_return false;
      from.buffer.erase(0, take);
      n -= take;
    }
    co_return true;
  }

  // Forwards one line ending in CRLF, at most 1 KiB; its length without the
  // CRLF, or nullopt when the stream ended or the line is too long.
  asio::awaitable<std::optional<std::size_t>> RelayLine(Side& from, Side* to) {
    std::size_t end = 0;
    while ((end = from.buffer.find("\r\n")) == std::string::npos) {
      if (from.buffer.size() > 1024) {
        Record("refused a chunked body: a trailer line longer than 1 KiB");
        co_return std::nullopt;
      }
      if (!co_await Fill(from)) co_return std::nullopt;
    }
    if (!co_await Relay(from, to, end + 2)) co_return std::nullopt;
    co_return end;
  }

  asio::awaitable<bool> RelayChunked(Side& from, Side* to) {
    for (;;) {
      std::optional<ChunkLine> line;
      try {
        while (!(line = ParseChunkLine(from.buffer))) {
          if (!co_await Fill(from)) co_return false;
        }
      } catch (const WireError& e) {
        Record(std::string("refused a chunked body: ") + e.what());
        co_return false;
      }
      if (!co_await Relay(from, to, line->lineSize)) co_return false;
      if (line->length == 0) break;
      if (!co_await Relay(from, to, line->length + 2)) co_return false;
    }
    // Trailer fields, up to the empty line.
    for (;;) {
      std::optional<std::size_t> length = co_await RelayLine(from, to);
      if (!length) co_return false;
      if (*length == 0) co_return true;
    }
  }

  // The body that follows `head` on `from`: forwarded to `to` (dropped when
  // null). A response without a length runs to the end of the stream.
  asio::awaitable<bool> RelayBody(const HttpHead& head, Side& from, Side* to, bool response) {
    try {
      if (head.Chunked()) co_return co_await RelayChunked(from, to);
      if (std::optional<uint64_t> length = head.ContentLength()) co_return co_await Relay(from, to, *length);
    } catch (const WireError& e) {
      Record(std::string("refused a message: ") + e.what());
      co_return false;
    }
    if (!response) co_return true;
    for (;;) {
      if (to != nullptr && !from.buffer.empty() && !co_await Write(*to, from.buffer)) co_return false;
      from.buffer.clear();
      if (!co_await Fill(from)) co_return false;
    }
  }

  // The next message head on `side`; nullopt at the end of its stream or
  // for a head that cannot be read (recorded).
  asio::awaitable<std::optional<HttpHead>> ReadHead(Side& side, bool response) {
    for (;;) {
      try {
        std::optional<HttpHead> head = response ? ParseResponseHead(side.buffer, proxy_.options.maxHeadBytes)
                                                : ParseRequestHead(side.buffer, proxy_.options.maxHeadBytes);
        if (head) co_return head;
      } catch (const WireError& e) {
        Record(std::string(response ? "refused a response head: " : "refused a request head: ") + e.what());
        co_return std::nullopt;
      }
      if (!co_await Fill(side)) co_return std::nullopt;
    }
  }

  asio::awaitable<void> Serve() {
    if (!co_await Fill(client_)) co_return Close(CutKind::Close);
    if (static_cast<uint8_t>(client_.buffer.front()) == kTlsHandshakeRecord) {
      Record("refused a TLS handshake: the proxy forwards plain ws and http only");
      co_return Close(CutKind::Close);
    }
    error_code ec;
    co_await upstream_.socket.async_connect(proxy_.upstream, asio::redirect_error(asio::use_awaitable, ec));
    if (ec || closed_) {
      if (!closed_)
        Record("upstream " + proxy_.upstream.address().to_string() + ":" +
               std::to_string(proxy_.upstream.port()) + " refused: " + ec.message());
      co_return Close(CutKind::Close);
    }
    for (;;) {
      std::optional<HttpHead> request = co_await ReadHead(client_, false);
      if (!request) co_return Close(CutKind::Close);
      std::string kind = request->CallKind();
      proxy_.SawCallKind(kind);
      std::optional<HttpFault> fault = proxy_.TakeFault(kind);
      if (fault && fault->kind == HttpFaultKind::Drop) {
        Record(kind + " dropped the connection unanswered");
        co_return Close(CutKind::Close);
      }
      if (fault && fault->kind == HttpFaultKind::Hold) {
        Record(kind + " held without an answer");
        // Until the client gives up; what it sends meanwhile goes nowhere.
        while (co_await Fill(client_)) client_.buffer.clear();
        co_return Close(CutKind::Close);
      }
      std::string head = client_.buffer.substr(0, request->size);
      client_.buffer.erase(0, request->size);
      if (fault) {
        if (!co_await RelayBody(*request, client_, nullptr, false)) co_return Close(CutKind::Close);
        Record(kind + " answered 500");
        std::string body = "fault proxy: 500 for " + kind + "\n";
        std::string answer =
            "HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/plain\r\nContent-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body;
        if (!co_await Write(client_, answer)) co_return Close(CutKind::Close);
        continue;
      }
      if (!co_await Write(upstream_, head) || !co_await RelayBody(*request, client_, &upstream_, false)) {
        co_return Close(CutKind::Close);
      }
      std::optional<HttpHead> response;
      for (;;) {
        response = co_await ReadHead(upstream_, true);
        if (!response) co_return Close(CutKind::Close);
        bool more = response->status >= 100 && response->status < 200 && response->status != 101;
        if (!co_await Relay(upstream_, &client_, response->size)) co_return Close(CutKind::Close);
        if (!more) break;
      }
      if (response->status == 101) break;
      bool bodiless = request->method == "HEAD" || response->status == 204 || response->status == 304;
      if (!bodiless && !co_await RelayBody(*response, upstream_, &client_, true))
        co_return Close(CutKind::Close);
    }
    plan_ = proxy_.options.streams ? proxy_.options.streams(id_) : StreamPlan{};
    if (plan_.cutAfterServerFrames == 0) {
      Record(CutName(plan_.cut) + " before server frame 0");
      co_return Close(plan_.cut);
    }
    std::shared_ptr<Connection> self = shared_from_this();
    asio::co_spawn(client_.socket.get_executor(), ClientFrames(self), Ended{&proxy_, id_});
    asio::co_spawn(client_.socket.get_executor(), Writer(self), Ended{&proxy_, id_});
    co_await ServerFrames();
  }

  // The next whole frame of `side`; nullopt at its end or for a frame that
  // is refused (recorded).
  asio::awaitable<std::optional<std::pair<FrameHeader, std::string>>> ReadFrame(Side& side,
                                                                                const char* whose) {
    for (;;) {
      std::optional<FrameHeader> header;
      try {
        header = ParseFrameHeader(side.buffer);
      } catch (const WireError& e) {
        Record(std::string("refused a ") + whose + " frame: " + e.what());
        co_return std::nullopt;
      }
      if (header && header->payloadLength > proxy_.options.maxFrameBytes) {
        Record(std::string("refused a ") + whose + " frame of " + std::to_string(header->payloadLength) +
               " bytes (limit " + std::to_string(proxy_.options.maxFrameBytes) + ")");
        co_return std::nullopt;
      }
      if (header && side.buffer.size() - header->headerSize >= header->payloadLength) {
        std::size_t size = header->headerSize + static_cast<std::size_t>(header->payloadLength);
        std::string bytes = side.buffer.substr(0, size);
        side.buffer.erase(0, size);
        co_return std::make_pair(*header, std::move(bytes));
      }
      if (!co_await Fill(side)) co_return std::nullopt;
    }
  }

  static bool Holds(const std::string& pattern, const FrameHeader& header, const std::string& bytes) {
    return !pattern.empty() && FramePayload(header, bytes).find(pattern) != std::string::npos;
  }

  asio::awaitable<void> ClientFrames(std::shared_ptr<Connection> self) {
    for (;;) {
      auto frame = co_await self->ReadFrame(self->client_, "client");
      if (!frame || !co_await self->Write(self->upstream_, frame->second))
        co_return self->Close(CutKind::Close);
      if (Holds(self->plan_.cutAfterClientFrameWith, frame->first, frame->second)) {
        self->Record(CutName(self->plan_.cut) + " after a client frame holding \"" +
                     self->plan_.cutAfterClientFrameWith + "\"");
        co_return self->Push({"", self->plan_.cut});
      }
    }
  }

  // Waits until the peer acknowledged every byte written to `side` (or the
  // drain bound passed): a reset drops whatever the kernel has not yet sent,
  // and a cut "after frame N" must deliver frame N.
  asio::awaitable<void> Drained(Side& side) {
    auto deadline = std::chrono::steady_clock::now() + kResetDrain;
    for (;;) {
      int queued = 0;
      if (closed_ || !side.socket.is_open() || ::ioctl(side.socket.native_handle(), TIOCOUTQ, &queued) != 0 ||
          queued <= 0 || std::chrono::steady_clock::now() >= deadline)
        co_return;
      error_code ec;
      drain_.expires_after(std::chrono::milliseconds(1));
      co_await drain_.async_wait(asio::redirect_error(asio::use_awaitable, ec));
    }
  }

  void Push(Outgoing item) {
    outbox_.push_back(std::move(item));
    wake_.cancel();
  }

  asio::awaitable<void> Writer(std::shared_ptr<Connection> self) {
    for (;;) {
      while (self->outbox_.empty()) {
        if (self->closed_) co_return;
        error_code ec;
        self->wake_.expires_at(asio::steady_timer::time_point::max());
        co_await self->wake_.async_wait(asio::redirect_error(asio::use_awaitable, ec));
      }
      if (self->closed_) co_return;
      Outgoing next = std::move(self->outbox_.front());
      self->outbox_.pop_front();
      if (next.end) {
        if (*next.end == CutKind::Reset) co_await self->Drained(self->client_);
        co_return self->Close(*next.end);
      }
      if (!co_await self->Write(self->client_, next.bytes)) co_return self->Close(CutKind::Close);
    }
  }

  // Forwards a held frame alone once no next frame came in time.
  asio::awaitable<void> ReleaseHeld(std::shared_ptr<Connection> self, uint64_t holding) {
    error_code ec;
    self->swap_.expires_after(self->plan_.swapWait);
    co_await self->swap_.async_wait(asio::redirect_error(asio::use_awaitable, ec));
    if (self->closed_ || !self->held_ || self->holding_ != holding) co_return;
    self->Record("server frame " + std::to_string(self->plan_.swapServerFrame) +
                 " forwarded alone: no next frame within " + std::to_string(self->plan_.swapWait.count()) +
                 " ms");
    self->Push({std::move(*self->held_), std::nullopt});
    self->held_.reset();
  }

  asio::awaitable<void> ServerFrames() {
    const StreamPlan& plan = plan_;
    int32_t count = 0;  // server data frames read so far
    for (;;) {
      auto frame = co_await ReadFrame(upstream_, "server");
      if (!frame) {
        if (held_) Push({std::move(*held_), std::nullopt});
        held_.reset();
        co_return Push({"", CutKind::Close});
      }
      if (frame->first.Control()) {
        Push({std::move(frame->second), std::nullopt});
        continue;
      }
      int32_t index = count++;
      {
        std::lock_guard lock(proxy_.mutex);
        ++proxy_.serverFrames;
      }
      if (plan.serverFrameDelay.count() > 0) {
        error_code ec;
        delay_.expires_after(plan.serverFrameDelay);
        co_await delay_.async_wait(asio::redirect_error(asio::use_awaitable, ec));
        if (closed_) co_return;
      }
      bool matched = Holds(plan.cutAfterServerFrameWith, frame->first, frame->second);
      if (index == plan.swapServerFrame) {
        held_ = std::move(frame->second);
        asio::co_spawn(upstream_.socket.get_executor(), ReleaseHeld(shared_from_this(), ++holding_),
                       Ended{&proxy_, id_});
      } else {
        if (index == plan.duplicateServerFrame) {
          Record("server frame " + std::to_string(index) + " sent twice");
          Push({frame->second, std::nullopt});
        }
        Push({std::move(frame->second), std::nullopt});
        if (held_) {
          Record("server frame " + std::to_string(plan.swapServerFrame) + " sent after frame " +
                 std::to_string(index));
          Push({std::move(*held_), std::nullopt});
          held_.reset();
          swap_.cancel();
        }
      }
      if (count == plan.cutAfterServerFrames || matched) {
        Record(CutName(plan.cut) + " after server frame " + std::to_string(index) +
               (matched ? " (it held \"" + plan.cutAfterServerFrameWith + "\")" : ""));
        co_return Push({"", plan.cut});
      }
    }
  }

  FaultProxy::Impl& proxy_;
  int32_t id_;
  Side client_;
  Side upstream_;
  StreamPlan plan_;
  bool closed_ = false;
  std::deque<Outgoing> outbox_;
  asio::steady_timer wake_;   // wakes the writer
  asio::steady_timer delay_;  // a server frame's delay
  asio::steady_timer swap_;   // how long a swapped frame is held
  asio::steady_timer drain_;  // polls a reset's send queue
  std::optional<std::string> held_;
  uint64_t holding_ = 0;  // which hold the swap timer belongs to
};

FaultProxy::FaultProxy(FaultProxyOptions options) {
  error_code ec;
  asio::ip::address upstream = asio::ip::make_address(options.upstreamAddress, ec);
  if (ec)
    throw std::invalid_argument("fault proxy: upstream \"" + options.upstreamAddress +
                                "\" is not an IP address");
  if (options.upstreamPort == 0) throw std::invalid_argument("fault proxy: upstream port 0");
  impl_ = std::make_shared<Impl>(std::move(options));
  impl_->upstream = tcp::endpoint(upstream, impl_->options.upstreamPort);
  Impl* impl = impl_.get();
  impl_->acceptor.Start([impl](server_stream::ByteStream stream) {
    if (impl->stopping) return;
    int32_t id = 0;
    {
      std::lock_guard lock(impl->mutex);
      id = impl->connections++;
      ++impl->version;
    }
    impl->changed.notify_all();
    auto connection = std::make_shared<Connection>(*impl, std::move(stream.socket()), id);
    std::erase_if(impl->live, [](const std::weak_ptr<Connection>& c) { return c.expired(); });
    impl->live.push_back(connection);
    asio::co_spawn(impl->acceptor.io(), Connection::Run(connection), Ended{impl, id});
  });
}

FaultProxy::~FaultProxy() { Stop(); }

void FaultProxy::Stop() {
  Impl* impl = impl_.get();
  impl_->acceptor.Stop([impl] {
    impl->stopping = true;
    for (const std::weak_ptr<Connection>& weak : impl->live) {
      if (std::shared_ptr<Connection> connection = weak.lock()) connection->Close(CutKind::Close);
    }
    impl->live.clear();
  });
}

uint16_t FaultProxy::Port() const { return impl_->acceptor.Port(); }
std::string FaultProxy::WsUrl() const { return "ws://127.0.0.1:" + std::to_string(Port()) + "/"; }
std::string FaultProxy::HttpUrl() const { return "http://127.0.0.1:" + std::to_string(Port()); }

std::vector<std::string> FaultProxy::Actions() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->actions;
}

std::vector<std::string> FaultProxy::CallKinds() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->callKinds;
}

int32_t FaultProxy::ConnectionCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->connections;
}

int64_t FaultProxy::ServerFramesRead() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->serverFrames;
}

bool FaultProxy::WaitFor(const std::function<bool(const FaultProxy&)>& ready,
                         std::chrono::milliseconds timeout) const {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    uint64_t seen = 0;
    {
      std::lock_guard lock(impl_->mutex);
      seen = impl_->version;
    }
    if (ready(*this)) return true;
    std::unique_lock lock(impl_->mutex);
    if (!impl_->changed.wait_until(lock, deadline, [&] { return impl_->version != seen; }))
      return ready(*this);
  }
}

}  // namespace fault_proxy
