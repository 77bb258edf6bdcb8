#include "platform/realtime/WsRealtimeClient.h"

#include <chrono>
#include <deque>
#include <limits>
#include <mutex>

#include <boost/asio/steady_timer.hpp>
#include <boost/json.hpp>

#include "platform/executor/Executor.h"

namespace platform::realtime {
namespace {

namespace json = boost::json;
using platform::promise::Promise;

std::string Text(const json::object& o, const char* key) {
  const auto* v = o.if_contains(key);
  return v && v->is_string() ? std::string(v->get_string()) : std::string();
}

int64_t Number(const json::object& o, const char* key) {
  const auto* v = o.if_contains(key);
  if (!v) return 0;
  if (v->is_int64()) return v->get_int64();
  if (v->is_uint64()) return static_cast<int64_t>(v->get_uint64());
  return 0;
}

json::array Array(const std::vector<std::string>& items) {
  json::array out;
  for (const auto& item : items) out.emplace_back(item);
  return out;
}

RealtimeStatus StatusOf(const std::string& operation, const json::object& reply) {
  RealtimeStatus s;
  s.operation = operation;
  s.statusCode = static_cast<int32_t>(Number(reply, "status"));
  const auto* error = reply.if_contains("error");
  s.error = (error && error->is_bool() && error->get_bool()) || s.statusCode >= 400;
  s.errorData = Text(reply, "errorData");
  return s;
}

// How far past the session's time a message's time token may lie: the
// session's time follows the service's own, so this only absorbs a step of
// the service's clock. 10 minutes, in 100-ns units.
constexpr int64_t kTimetokenSlack = 10LL * 60 * 10'000'000;

int64_t Ticks(std::chrono::nanoseconds d) { return d.count() / 100; }

int64_t SaturatingAdd(int64_t a, int64_t b) {
  constexpr int64_t max = std::numeric_limits<int64_t>::max();
  return b > 0 && a > max - b ? max : a + b;
}

RealtimeStatus Failed(const std::string& operation, const std::string& why) {
  RealtimeStatus s;
  s.operation = operation;
  s.statusCode = 0;
  s.error = true;
  s.errorData = why;
  return s;
}

class WsRealtimeClient final : public RealtimeClient, public std::enable_shared_from_this<WsRealtimeClient> {
 public:
  explicit WsRealtimeClient(RealtimeSettings settings)
      : settings_(std::move(settings)),
        executor_(settings_.socket.executor ? *settings_.socket.executor
                                            : platform::executor::Executor::Instance()),
        timer_(executor_.Io()) {
    AnchorSessionTime(Ticks(std::chrono::system_clock::now().time_since_epoch()));
  }

  ~WsRealtimeClient() override { Stop(); }

  void Start() {
    std::lock_guard lock(mu_);
    nextBeat_ = std::chrono::steady_clock::now() + BeatInterval();
    ArmTimerLocked();
    OpenSocket();
  }

  void AddListener(Listener listener) override {
    std::lock_guard lock(mu_);
    listeners_.push_back(std::move(listener));
  }

  void SubscribeChannelGroups(std::vector<std::string> channelGroups, bool withPresence) override {
    std::lock_guard lock(mu_);
    if (stopped_) return;
    for (const auto& g : channelGroups) (withPresence ? presenceGroups_ : groups_).push_back(g);
    // Before the connection is open, the subscription goes out on opening.
    if (open_) SendLocked(SubscribeFrame(channelGroups, withPresence, false));
  }

  Promise<RealtimeStatus> UnsubscribeAll() override {
    {
      std::lock_guard lock(mu_);
      groups_.clear();
      presenceGroups_.clear();
    }
    return Request<RealtimeStatus>("unsubscribeAll", {},
                                   [](const RealtimeStatus& s, const json::object&) { return s; });
  }

  Promise<RealtimeStatus> Publish(std::string channel, json::value message, bool storeInHistory) override {
    return Request<RealtimeStatus>(
        "publish", {{"channel", channel}, {"message", std::move(message)}, {"store", storeInHistory}},
        [](const RealtimeStatus& s, const json::object&) { return s; });
  }

  Promise<HistoryResult> History(std::string channel, int32_t count, std::optional<int64_t> start) override {
    json::object frame{{"channel", channel}, {"count", count}};
    if (start) frame["start"] = *start;
    return Request<HistoryResult>("history", std::move(frame),
                                  [](const RealtimeStatus& s, const json::object& r) {
                                    HistoryResult out;
                                    out.status = s;
                                    if (const auto* m = r.if_contains("messages"); m && m->is_array()) {
                                      for (const auto& item : m->get_array()) {
                                        if (!item.is_object()) continue;
                                        const auto& o = item.get_object();
                                        HistoryItem h;
                                        if (const auto* e = o.if_contains("entry")) h.entry = *e;
                                        h.timetoken = Number(o, "timetoken");
                                        out.messages.push_back(std::move(h));
                                      }
                                    }
                                    out.startTimetoken = Number(r, "startTimetoken");
                                    out.endTimetoken = Number(r, "endTimetoken");
                                    return out;
                                  });
  }

  Promise<MessageCountsResult> MessageCounts(std::vector<std::string> channels, int64_t timetoken) override {
    return Request<MessageCountsResult>(
        "messageCounts", {{"channels", Array(channels)}, {"timetoken", timetoken}},
        [](const RealtimeStatus& s, const json::object& r) {
          MessageCountsResult out;
          out.status = s;
          if (const auto* c = r.if_contains("channels"); c && c->is_object()) {
            for (const auto& [name, n] : c->get_object()) {
              if (n.is_int64()) out.channels[std::string(name)] = n.get_int64();
            }
          }
          return out;
        });
  }

  Promise<HereNowResult> HereNow(std::vector<std::string> channels) override {
    return Request<HereNowResult>("hereNow", {{"channels", Array(channels)}},
                                  [](const RealtimeStatus& s, const json::object& r) {
                                    HereNowResult out;
                                    out.status = s;
                                    if (const auto* c = r.if_contains("channels"); c && c->is_object()) {
                                      for (const auto& [name, members] : c->get_object()) {
                                        auto& list = out.channels[std::string(name)];
                                        if (!members.is_array()) continue;
                                        for (const auto& m : members.get_array()) {
                                          if (m.is_string()) list.emplace_back(m.get_string());
                                        }
                                      }
                                    }
                                    return out;
                                  });
  }

  Promise<RealtimeStatus> AnnouncePresence(std::vector<std::string> channelGroups,
                                           json::object state) override {
    return Request<RealtimeStatus>("heartbeat",
                                   {{"channelGroups", Array(channelGroups)}, {"state", std::move(state)}},
                                   [](const RealtimeStatus& s, const json::object&) { return s; });
  }

  void Cleanup() override { Stop(); }

 private:
  using ReplyHandler = std::function<void(const json::object*)>;  // null: the request failed

  // Builds, queues and sends one request; read turns the reply into T.
  template <class T, class F>
  Promise<T> Request(const std::string& op, json::object frame, F read) {
    Promise<T> promise;
    std::unique_lock lock(mu_);
    if (stopped_ || gaveUp_) {
      const char* why = stopped_ ? "client cleaned up" : "service unreachable";
      lock.unlock();
      T out{};
      Status(out) = Failed(op, why);
      promise.Resolve(std::move(out));
      return promise;
    }
    const int64_t id = nextId_++;
    frame["op"] = op;
    frame["id"] = id;
    pending_[id] = [promise, op, read](const json::object* reply) {
      if (!reply) {
        T out{};
        Status(out) = Failed(op, "connection lost");
        promise.Resolve(std::move(out));
        return;
      }
      promise.Resolve(read(StatusOf(op, *reply), *reply));
    };
    SendLocked(json::serialize(frame));
    return promise;
  }

  static RealtimeStatus& Status(RealtimeStatus& s) { return s; }
  template <class T>
  static RealtimeStatus& Status(T& result) {
    return result.status;
  }

  void Log(const std::string& line) const {
    if (settings_.log) settings_.log(line);
  }

  // The session's time is the service's time token of its latest status,
  // advanced by the time passed since (until the service has told its time,
  // the client's clock stands in). The greater of the steady and the wall
  // clock's advance counts, so a machine that slept does not fall behind.
  // Caller holds mu_, or the client is being built.
  void AnchorSessionTime(int64_t timetoken) {
    sessionTimetoken_ = timetoken;
    sessionSteady_ = std::chrono::steady_clock::now();
    sessionWall_ = std::chrono::system_clock::now();
  }
  // Caller holds mu_.
  int64_t LatestAcceptedTimetokenLocked() const {
    const int64_t passed = std::max(Ticks(std::chrono::steady_clock::now() - sessionSteady_),
                                    Ticks(std::chrono::system_clock::now() - sessionWall_));
    return SaturatingAdd(SaturatingAdd(sessionTimetoken_, std::max<int64_t>(passed, 0)), kTimetokenSlack);
  }

  std::string SubscribeFrame(const std::vector<std::string>& groups, bool withPresence, bool resume) {
    json::object frame{{"op", "subscribe"},
                       {"id", nextId_++},
                       {"channelGroups", Array(groups)},
                       {"withPresence", withPresence}};
    const int64_t since = std::max(lastTimetoken_, subscribedAt_);
    if (resume && since > 0) frame["since"] = since;
    return json::serialize(frame);
  }

  // Caller holds mu_.
  void SendLocked(std::string frame) {
    if (settings_.verbose) Log("realtime send " + frame);
    // A socket that refuses the frame is closing: the frame waits for the
    // next open like one sent before the first.
    if (open_ && socket_ && socket_->SendAsync(frame)) return;
    queued_.push_back(std::move(frame));
  }

  // Caller holds mu_. Hello, subscriptions and heartbeats need nothing more
  // when the socket refuses them (it is closing): OnClose reconnects and
  // OnOpen sends them again.
  void SendControlLocked(std::string frame) {
    if (!socket_->SendAsync(std::move(frame)) && settings_.verbose)
      Log("realtime send refused: the socket is closing");
  }

  // Caller holds mu_.
  void OpenSocket() {
    if (socket_) retired_.push_back(socket_);
    open_ = false;
    auto socket = platform::net::WebSocket::Create(settings_.url, settings_.socket);
    std::weak_ptr<WsRealtimeClient> weak = weak_from_this();
    platform::net::WebSocket* raw = socket.get();
    socket->SetHandlers({
        .onOpen =
            [weak, raw] {
              if (auto self = weak.lock()) self->OnOpen(raw);
            },
        .onMessage =
            [weak, raw](const std::string& text) {
              if (auto self = weak.lock()) self->OnMessage(raw, text);
            },
        .onError = [](const std::string&) {},
        .onClose =
            [weak, raw](uint16_t, const std::string&) {
              if (auto self = weak.lock()) self->OnClose(raw);
            },
    });
    socket_ = socket;
    socket->ConnectAsync();
  }

  void OnOpen(platform::net::WebSocket* from) {
    std::lock_guard lock(mu_);
    if (stopped_ || from != socket_.get()) return;
    open_ = true;
    failures_ = 0;
    json::object hello{{"op", "hello"},
                       {"id", nextId_++},
                       {"subscribeKey", settings_.subscribeKey},
                       {"publishKey", settings_.publishKey},
                       {"authKey", settings_.authKey},
                       {"userId", settings_.userId},
                       {"presenceTimeout", settings_.presenceTimeout}};
    if (settings_.verbose) Log("realtime send hello for " + settings_.userId);
    SendControlLocked(json::serialize(hello));
    // Subscriptions made before opening, or before a cut (then from the
    // last message delivered, so missed ones come again).
    if (!groups_.empty()) SendControlLocked(SubscribeFrame(groups_, false, resuming_));
    if (!presenceGroups_.empty()) SendControlLocked(SubscribeFrame(presenceGroups_, true, resuming_));
    resuming_ = false;
    while (!queued_.empty()) {
      if (!socket_->SendAsync(queued_.front())) break;  // closing again: the rest waits for the next open
      queued_.pop_front();
    }
  }

  void OnMessage(platform::net::WebSocket* from, const std::string& text) {
    json::object frame;
    try {
      json::value v = json::parse(text);
      if (!v.is_object()) return;
      frame = std::move(v.get_object());
    } catch (const std::exception&) {
      Log("realtime frame unreadable, dropped");
      return;
    }
    const std::string op = Text(frame, "op");
    ReplyHandler reply;
    ListenerEvent event;
    std::vector<Listener> listeners;
    {
      std::lock_guard lock(mu_);
      if (stopped_ || from != socket_.get()) return;
      if (settings_.verbose) Log("realtime receive " + text);
      if (op == "reply") {
        auto it = pending_.find(Number(frame, "id"));
        if (it == pending_.end()) return;
        reply = std::move(it->second);
        pending_.erase(it);
      } else if (op == "status") {
        event.status = StatusOf(Text(frame, "operation"), frame);
        // Where a resubscription starts when no message came before a cut.
        const int64_t timetoken = Number(frame, "timetoken");
        if (subscribedAt_ == 0) subscribedAt_ = timetoken;
        if (timetoken > 0) AnchorSessionTime(timetoken);
      } else if (op == "message") {
        RealtimeMessage m;
        m.channel = Text(frame, "channel");
        m.subscription = Text(frame, "subscription");
        m.publisher = Text(frame, "publisher");
        m.timetoken = Number(frame, "timetoken");
        if (const auto* body = frame.if_contains("message")) m.message = *body;
        // Delivered already (sent again after a reconnection).
        if (m.timetoken <= lastTimetoken_) return;
        // A token no message of this session can carry yet would make every
        // later message look delivered already, and the resubscription after
        // a cut start past them.
        if (const int64_t latest = LatestAcceptedTimetokenLocked(); m.timetoken > latest) {
          Log("realtime message on " + m.channel + " refused: its time token " + std::to_string(m.timetoken) +
              " is past the session's time (at most " + std::to_string(latest) + ")");
          return;
        }
        lastTimetoken_ = m.timetoken;
        event.message = std::move(m);
      } else if (op == "presence") {
        RealtimePresenceEvent p;
        p.action = Text(frame, "action");
        p.uuid = Text(frame, "uuid");
        p.channel = Text(frame, "channel");
        p.timetoken = Number(frame, "timetoken");
        event.presence = std::move(p);
      } else {
        return;
      }
      listeners = listeners_;
    }
    if (reply) return reply(&frame);
    Deliver(std::move(listeners), std::move(event));
  }

  // Hands one event to the dispatcher; the alive check runs there, so
  // nothing is delivered after Cleanup.
  void Deliver(std::vector<Listener> listeners, ListenerEvent event) {
    platform::promise::Dispatch(
        [weak = weak_from_this(), listeners = std::move(listeners), event = std::move(event)] {
          auto self = weak.lock();
          if (!self || self->stopped_.load()) return;
          for (const auto& l : listeners) {
            // A listener's failure ends its handling of this event only.
            try {
              l(event);
            } catch (const std::exception& e) {
              self->Log(std::string("realtime listener failed: ") + e.what());
            }
          }
        });
  }

  void OnClose(platform::net::WebSocket* from) {
    std::map<int64_t, ReplyHandler> failed;
    std::vector<Listener> listeners;
    bool giveUp = false;
    {
      std::lock_guard lock(mu_);
      if (stopped_ || from != socket_.get()) return;
      const bool wasOpen = open_;
      open_ = false;
      // Requests in flight or still queued fail: the caller decides whether
      // to repeat them.
      failed.swap(pending_);
      queued_.clear();
      if (!wasOpen) ++failures_;
      if (failures_ > settings_.reconnectAttempts) {
        giveUp = gaveUp_ = true;
        listeners = listeners_;
        // A client that gave up neither beats nor reconnects again.
        ++timerGeneration_;
        timer_.cancel();
      } else {
        Log("realtime connection lost; reconnecting");
        resuming_ = true;
        reconnectAt_ = std::chrono::steady_clock::now() + settings_.reconnectDelay;
        ArmTimerLocked();
      }
    }
    for (auto& [id, handler] : failed) handler(nullptr);
    if (giveUp) {
      Log("realtime service unreachable; giving up");
      ListenerEvent event;
      event.status = RealtimeStatus{"subscribe", 503, true, "service unreachable"};
      Deliver(std::move(listeners), std::move(event));
    }
  }

  std::chrono::seconds BeatInterval() const {
    return std::chrono::seconds(std::max(1, settings_.presenceTimeout / 2 - 1));
  }

  // Heartbeats every presenceTimeout / 2 - 1 seconds while subscribed with
  // presence, and reconnections when due: one timer on the executor's I/O
  // context, set for the earlier of the two. Setting it again abandons the
  // wait before (its generation is then past). Caller holds mu_.
  void ArmTimerLocked() {
    if (stopped_ || gaveUp_) return;
    auto until = nextBeat_;
    if (reconnectAt_) until = std::min(until, *reconnectAt_);
    const uint64_t generation = ++timerGeneration_;
    timer_.expires_at(until);
    timer_.async_wait([weak = weak_from_this(), generation](const boost::system::error_code&) {
      if (auto self = weak.lock()) self->OnTimer(generation);
    });
  }

  void OnTimer(uint64_t generation) {
    std::lock_guard lock(mu_);
    if (stopped_ || generation != timerGeneration_) return;
    const auto now = std::chrono::steady_clock::now();
    if (reconnectAt_ && *reconnectAt_ <= now) {
      reconnectAt_.reset();
      OpenSocket();
    }
    if (now >= nextBeat_) {
      nextBeat_ = now + BeatInterval();
      if (open_ && !presenceGroups_.empty()) {
        json::object beat{{"op", "heartbeat"}, {"id", nextId_++}, {"channelGroups", Array(presenceGroups_)}};
        SendControlLocked(json::serialize(beat));
      }
    }
    ArmTimerLocked();
  }

  void Stop() {
    std::map<int64_t, ReplyHandler> failed;
    std::vector<platform::net::WebSocketPtr> sockets;
    {
      std::lock_guard lock(mu_);
      if (stopped_) return;
      stopped_ = true;
      failed.swap(pending_);
      if (socket_) sockets.push_back(std::move(socket_));
      for (auto& s : retired_) sockets.push_back(std::move(s));
      retired_.clear();
      ++timerGeneration_;
      timer_.cancel();
    }
    for (auto& s : sockets) s->CloseAsync();
    for (auto& [id, handler] : failed) handler(nullptr);
  }

  const RealtimeSettings settings_;
  platform::executor::Executor& executor_;
  std::mutex mu_;
  // Guarded by mu_, as are the times it waits for.
  boost::asio::steady_timer timer_;
  uint64_t timerGeneration_ = 0;
  std::chrono::steady_clock::time_point nextBeat_;
  platform::net::WebSocketPtr socket_;
  std::vector<platform::net::WebSocketPtr> retired_;
  bool open_ = false, resuming_ = false;
  // No reconnection comes any more: requests fail at once, as after Cleanup.
  bool gaveUp_ = false;
  std::atomic<bool> stopped_{false};
  int32_t failures_ = 0;
  std::optional<std::chrono::steady_clock::time_point> reconnectAt_;
  int64_t nextId_ = 1;
  int64_t lastTimetoken_ = 0;  // of the last message delivered
  int64_t subscribedAt_ = 0;   // the service's time at the first subscription
  // The session's time as last told, and when (AnchorSessionTime).
  int64_t sessionTimetoken_ = 0;
  std::chrono::steady_clock::time_point sessionSteady_;
  std::chrono::system_clock::time_point sessionWall_;
  std::map<int64_t, ReplyHandler> pending_;
  std::deque<std::string> queued_;
  std::vector<Listener> listeners_;
  std::vector<std::string> groups_, presenceGroups_;
};

}  // namespace

std::shared_ptr<RealtimeClient> CreateRealtimeClient(RealtimeSettings settings) {
  auto client = std::make_shared<WsRealtimeClient>(std::move(settings));
  client->Start();
  return client;
}

}  // namespace platform::realtime
