#include "battle/link/BattleLink.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>
#include <random>

#include "battle/link/WebSocketExtensions.h"
#include "battle/protocol/messages/BeginAcceptingMessages.h"
#include "battle/protocol/messages/DediError.h"
#include "battle/protocol/messages/EmoteRequested.h"
#include "battle/protocol/messages/EndRejoinMessages.h"
#include "battle/protocol/messages/ForcePlayerLeave.h"
#include "battle/protocol/messages/GameOver.h"
#include "battle/protocol/messages/InitializePlayer.h"
#include "battle/protocol/messages/JoinGame.h"
#include "battle/protocol/messages/PadMessage.h"
#include "battle/protocol/messages/ReJoinGame.h"
#include "battle/protocol/messages/RejoinPlayerInfo.h"
#include "common/HandshakeKeys.h"
#include "common/Log.h"
#include "engine/Time.h"

namespace Corvane {

namespace ws = platform::net;

namespace {

constexpr std::string_view kLinkTag = "BattleLink";

std::string NewGuid() {
  std::random_device device;
  std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device());
  uint8_t bytes[16];
  for (int i = 0; i < 16; i += 8) {
    uint64_t v = random();
    for (int j = 0; j < 8; ++j) bytes[i + j] = static_cast<uint8_t>(v >> (8 * j));
  }
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  char text[37];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

// Frame texts for one socket's send loop. Close() wakes a waiting taker.
class FrameQueue {
 public:
  bool Add(std::string text) {
    std::lock_guard<std::mutex> guard(_lock);
    if (_closed) return false;
    _frames.push_back(std::move(text));
    _changed.notify_all();
    return true;
  }
  // Blocks until a frame is there (true) or the queue is closed (false).
  bool Take(std::string& out) {
    std::unique_lock<std::mutex> guard(_lock);
    _changed.wait(guard, [&] { return _closed || !_frames.empty(); });
    if (_frames.empty()) return false;
    out = std::move(_frames.front());
    _frames.pop_front();
    return true;
  }
  void Close() {
    std::lock_guard<std::mutex> guard(_lock);
    _closed = true;
    _changed.notify_all();
  }
  bool Closed() {
    std::lock_guard<std::mutex> guard(_lock);
    return _closed;
  }

 private:
  std::mutex _lock;
  std::condition_variable _changed;
  std::deque<std::string> _frames;
  bool _closed = false;
};

}  // namespace

// What a socket's events share with its watchers and loops. The events hold
// only this, never the socket itself, so a socket is always released on the
// main thread or at the end of its send or ping loop, never on its own thread.
struct SocketState {
  std::atomic<bool> opened{false};
  std::atomic<bool> closed{false};
  // Set (under the receive gate's lock) when the link leaves the socket: its
  // frames are no longer filed.
  std::atomic<bool> retired{false};
  std::mutex lock;  // guards outgoing and the wake-up of the ping loop
  std::shared_ptr<FrameQueue> outgoing;
  std::condition_variable wake;

  std::shared_ptr<FrameQueue> Outgoing() {
    std::lock_guard<std::mutex> guard(lock);
    return outgoing;
  }
  void DropOutgoing() {
    std::shared_ptr<FrameQueue> q;
    {
      std::lock_guard<std::mutex> guard(lock);
      q = std::move(outgoing);
      wake.notify_all();
    }
    if (q) q->Close();
  }
};

// One socket with its watchers' state.
struct BattleLink::SocketContext {
  ws::WebSocketPtr socket;
  std::shared_ptr<SocketState> state = std::make_shared<SocketState>();
  std::string handshakeFrame;
  double listenerStart = 0.0;
  bool handshakeListenerDone = false;
  bool reconnectListenerDone = false;
};

BattleLink::BattleLink(BattleLinkSettings settings)
    : _settings(std::move(settings)),
      _clientId(NewGuid()),
      _reconnectDelay(_settings.reconnectDelayFirstSeconds),
      _lastSyncedServerTime(NetMessage::Now()),
      _gameTimer(std::chrono::steady_clock::now()) {}

BattleLink::~BattleLink() { Shutdown(); }

double BattleLink::Now() const {
  return _settings.clock ? _settings.clock->Now() : engine::Time::realtimeSinceStartup();
}

std::optional<int32_t> BattleLink::LocalPlayerId() const {
  return _localPlayer ? _localPlayer() : std::nullopt;
}

bool BattleLink::IsGameOverPhase() const { return _isGameOver && _isGameOver(); }

void BattleLink::JoinGame(std::optional<BattleEndpoint> startGame) {
  if (startGame) StartGame = std::move(startGame);
  if (!StartGame) {
    Tolvar::Log::Error(kLinkTag, "JoinGame without a match to join");
    return;
  }
  ::Corvane::JoinGame handshake(LastMessageReceived, -1);
  InitWebsocket(handshake, StartGame->DediUrl, StartGame->DediHostname);
}

void BattleLink::FullRejoinGame(std::optional<BattleEndpoint> activeGame) {
  Rejoining.store(true);
  if (activeGame) ActiveGameResponse = std::move(activeGame);
  if (!ActiveGameResponse) {
    Tolvar::Log::Error(kLinkTag, "FullRejoinGame without a running match");
    return;
  }
  ReJoinGame handshake;
  InitWebsocket(handshake, ActiveGameResponse->DediUrl, ActiveGameResponse->DediHostname);
}

void BattleLink::Reconnect() {
  if (!_isEnabled.load()) return;
  const std::optional<BattleEndpoint>& endpoint = StartGame ? StartGame : ActiveGameResponse;
  if (!endpoint) return;
  // A rejoin still waiting for its snapshot asks for the snapshot again.
  if (Rejoining.load()) {
    ReJoinGame handshake;
    InitWebsocket(handshake, endpoint->DediUrl, endpoint->DediHostname);
    return;
  }
  ::Corvane::JoinGame handshake(LastMessageReceived, StartGame ? LocalPlayerId().value_or(-1) : -1);
  InitWebsocket(handshake, endpoint->DediUrl, endpoint->DediHostname);
}

void BattleLink::InitWebsocket(NetMessage& handshake, const std::string& dediUrl,
                               const std::string& dediHostname) {
  Tolvar::Log::Assert(!_socket, "Init websocket called when socket already exists");
  if (_socket) return;
  _reconnectAt.reset();
  StartConnectionTimer();
  UpdateConnectionUi();

  ws::WebSocketOptions options = WebSocketExtensions::Configure(_settings.developmentBuild, _settings.tls);
  // The socket drops a frame past the wire's limit as it arrives, before it
  // would be held whole; the connection stays.
  options.maxMessageBytes = NetMessage::Limits().maxFrameBytes;
  options.executor = &Executor();
  auto context = std::make_shared<SocketContext>();
  context->socket = ws::WebSocket::Create(dediUrl, options);
  context->handshakeFrame = handshake.Serialize();

  // Handshake cookies, in this order. Their values are never logged.
  if (!dediHostname.empty()) context->socket->SetCookie("X-Dedi-Name", dediHostname);
  context->socket->SetCookie("version", std::string(Corvane::SharedConstants::ProtocolVersion));
  context->socket->SetCookie("clientId", _clientId);
  context->socket->SetCookie("attemptCount", std::to_string(_connectAttempt));
  ++_connectAttempt;
  const std::string payload = _payload ? _payload() : std::string();
  Tolvar::Log::Assert(!payload.empty(), "Payload is null or empty! Can't connect to dedi.");
  context->socket->SetCookie("X-PayloadKey", payload);

  std::shared_ptr<SocketState> state = context->state;
  ws::WebSocket::Handlers handlers;
  handlers.onOpen = [state] { state->opened.store(true); };
  // Every error of the socket ends its connection: the close event follows.
  // A frame past the size limit is no error of the socket (see below).
  handlers.onError = [](const std::string& error) {
    Tolvar::Log::Warn(kLinkTag, "Battle socket error: " + error);
  };
  // A frame past the size limit is dropped as it arrives, like a frame that
  // does not decode; the gap it leaves is the stream's to close.
  context->socket->SetTooLongHandler([this, gate = _gate, state](std::size_t limit) {
    std::lock_guard<std::mutex> guard(gate->lock);
    if (!gate->open || state->retired.load()) return;
    _refusedFrames.fetch_add(1);
    Tolvar::Log::Exception(NetMessage::NetMessageIncoming,
                           NetMessageDecodeError("frame longer than the limit of " + std::to_string(limit) +
                                                 " bytes, dropped as it arrived"));
  });
  handlers.onClose = [state](uint16_t, const std::string&) {
    state->closed.store(true);
    state->DropOutgoing();
  };
  handlers.onMessage = [this, gate = _gate, state](const std::string& text) {
    std::lock_guard<std::mutex> guard(gate->lock);
    if (gate->open && !state->retired.load()) OnMessage(text);
  };
  context->socket->SetHandlers(std::move(handlers));

  _socket = context;
  context->listenerStart = Now();
  _listening.push_back(context);
  AcceptMessages.store(false);
  context->socket->ConnectAsync();
}

platform::executor::Executor& BattleLink::Executor() const {
  return _settings.executor ? *_settings.executor : platform::executor::Executor::Instance();
}

// Held by a loop's work: counts the loop as running until the loop has ended
// or the executor has destroyed it unrun; then it closes the loop's socket,
// which would otherwise stay open with no one sending or pinging.
class BattleLink::WorkerTicket {
 public:
  WorkerTicket(std::shared_ptr<Workers> workers, ContextPtr context)
      : _workers(std::move(workers)), _context(std::move(context)) {
    std::lock_guard<std::mutex> guard(_workers->lock);
    ++_workers->running;
  }
  ~WorkerTicket() {
    if (!_ran) {
      Tolvar::Log::Warn(kLinkTag, "The executor no longer runs work: the battle socket is closed");
      _context->socket->CloseAsync(ws::CloseStatus::Away);
    }
    std::lock_guard<std::mutex> guard(_workers->lock);
    --_workers->running;
    _workers->ended.notify_all();
  }
  WorkerTicket(const WorkerTicket&) = delete;
  WorkerTicket& operator=(const WorkerTicket&) = delete;

  const ContextPtr& Context() const { return _context; }
  void Ran() { _ran = true; }

 private:
  std::shared_ptr<Workers> _workers;
  ContextPtr _context;
  bool _ran = false;
};

void BattleLink::StartWorker(void (BattleLink::*body)(ContextPtr), ContextPtr context) {
  auto ticket = std::make_shared<WorkerTicket>(_workers, std::move(context));
  // The work returns its ticket as soon as the loop ends, so that Shutdown
  // never waits for the executor to let go of the work itself. A refused
  // work is destroyed here, and with it the ticket.
  (void)Executor().Post([this, body, ticket]() mutable {
    ticket->Ran();
    (this->*body)(ticket->Context());
    ticket.reset();
  });
}

void BattleLink::WaitForWorkers() {
  std::unique_lock<std::mutex> guard(_workers->lock);
  _workers->ended.wait(guard, [&] { return _workers->running == 0; });
}

void BattleLink::Update() {
  StepListeners();
  if (_reconnectAt && !_socket && Now() >= *_reconnectAt) {
    _reconnectAt.reset();
    Reconnect();
  }
  for (DediShared::MessageQueue* q : {&_queue, &_rejoinQueue}) {
    std::lock_guard<std::mutex> guard(q->Lock());
    q->TickStep();
  }
}

bool BattleLink::GapOutlastedResend() {
  if (!_resendAsked) return false;
  // A link told not to reconnect (the player left on another device) or at
  // the game over rejoins for nothing, as a cut connection does not.
  if (!ShouldReconnect || IsGameOverPhase()) return false;
  {
    std::lock_guard<std::mutex> guard(_queue.Lock());
    // Another gap is another resend's to time.
    if (!_queue.WaitingOnGap() || _queue.NextDesired() != _resendAsked->index) {
      _resendAsked.reset();
      return false;
    }
  }
  return Now() - _resendAsked->at >= _settings.gapRejoinSeconds;
}

bool BattleLink::PassOverRefusedGap() {
  if (!_resendAsked || _rejoinedForGap != _resendAsked->index || _refusedFrames.load() == _refusedAtRejoin)
    return false;
  const int32_t from = _resendAsked->index;
  int32_t to = from + 1;
  {
    std::lock_guard<std::mutex> guard(_queue.Lock());
    if (const std::optional<std::shared_ptr<NetMessage>> head = _queue.Peek(); head && *head)
      to = std::max(to, (*head)->MessageIndex());
    if (!_queue.AddSkipRange(from, to)) return false;
    _queue.TickStep();
  }
  Tolvar::Log::Error(kLinkTag,
                     Format("Messages {0} to {1} could not be read, also after joining the match again; "
                            "passed over: the battle goes on from the server's snapshot",
                            from, to - 1));
  _resendAsked.reset();
  _rejoinedForGap.reset();
  return true;
}

void BattleLink::RejoinAfterStall() {
  if (_resendAsked) {
    Tolvar::Log::Warn(kLinkTag,
                      Format("Message {0} is still missing {1} s after it was asked for again; joining the "
                             "match again with its snapshot",
                             _resendAsked->index, _settings.gapRejoinSeconds));
    _rejoinedForGap = _resendAsked->index;
    _refusedAtRejoin = _refusedFrames.load();
  }
  _resendAsked.reset();
  if (_socket) {
    {
      std::lock_guard<std::mutex> guard(_gate->lock);
      _socket->state->retired.store(true);
    }
    _socket->handshakeListenerDone = true;
    _socket->reconnectListenerDone = true;
    _socket->state->DropOutgoing();
    _socket->socket->CloseAsync(ws::CloseStatus::Normal);
    _socket.reset();
  }
  _reconnectAt.reset();
  // The snapshot covers what the resends asked for: sent again on the new
  // socket they would stream history the snapshot already holds.
  std::erase_if(_pendingMsgQueue, [&](const auto& pending) {
    return std::find(_resendRequests.begin(), _resendRequests.end(), pending.first) != _resendRequests.end();
  });
  _resendRequests.clear();
  // What the queues hold came before the snapshot, which covers it.
  for (DediShared::MessageQueue* q : {&_queue, &_rejoinQueue}) {
    std::lock_guard<std::mutex> guard(q->Lock());
    q->Reset();
  }
  Rejoining.store(true);
  Reconnect();
}

void BattleLink::StepListeners() {
  // A copy: OnDisconnect may open a new socket and add it.
  std::vector<ContextPtr> listening = _listening;
  for (const ContextPtr& c : listening) {
    if (!c->handshakeListenerDone) {
      if (c->state->closed.load() && !c->state->opened.load()) {
        c->handshakeListenerDone = true;  // the reconnect listener deals with it
      } else if (!c->state->opened.load()) {
        if (Now() - c->listenerStart > _settings.openTimeoutSeconds) {
          c->handshakeListenerDone = true;
          c->reconnectListenerDone = true;
          c->socket->CloseAsync(ws::CloseStatus::Away);
          OnDisconnect(c, true);  // after the open time-out the next attempt starts at once
          continue;
        }
        UpdateConnectionUi();
      } else {
        c->handshakeListenerDone = true;
        StopConnectionTimer();
        _reconnectDelay = _settings.reconnectDelayFirstSeconds;
        std::shared_ptr<FrameQueue> queue;
        {
          std::lock_guard<std::mutex> guard(c->state->lock);
          if (!c->state->closed.load()) {
            c->state->outgoing = std::make_shared<FrameQueue>();
            queue = c->state->outgoing;
          }
        }
        if (queue) {
          StartWorker(&BattleLink::BackgroundSend, c);
          queue->Add(c->handshakeFrame);
          for (const auto& pending : _pendingMsgQueue) queue->Add(pending.second);
          StartWorker(&BattleLink::BackgroundPing, c);
        }
      }
    }
    if (!c->reconnectListenerDone && c->state->closed.load()) {
      c->reconnectListenerDone = true;
      if (!IsGameOverPhase() && ShouldReconnect) OnDisconnect(c, c->state->opened.load());
    }
  }
  std::erase_if(_listening,
                [](const ContextPtr& c) { return c->handshakeListenerDone && c->reconnectListenerDone; });
}

void BattleLink::KillSocketListeners() {
  for (const ContextPtr& c : _listening) {
    c->handshakeListenerDone = true;
    c->reconnectListenerDone = true;
  }
  _listening.clear();
}

void BattleLink::OnDisconnect(const ContextPtr& badSocket, bool openedBefore) {
  if (badSocket != _socket) return;
  _socket->socket->CloseAsync(ws::CloseStatus::Normal);
  _socket.reset();
  if (openedBefore) {
    Reconnect();
    return;
  }
  // The attempt failed before the socket opened: wait before the next one.
  _reconnectAt = Now() + _reconnectDelay;
  _reconnectDelay = std::min(_reconnectDelay * 2.0, _settings.reconnectDelayMaxSeconds);
}

void BattleLink::BackgroundSend(ContextPtr context) {
  std::shared_ptr<FrameQueue> queue = context->state->Outgoing();
  if (!queue) return;
  std::string frame;
  while (_isEnabled.load() && context->socket->IsOpen()) {
    if (!queue->Take(frame)) {
      Tolvar::Log::Assert(
          queue->Closed(),
          Format(
              "Caught a cancellation exception despite not requested. Socket {0}, ready? {1}, csb {2}:\n{3}",
              static_cast<int64_t>(std::hash<const void*>()(context->socket.get())),
              context->socket->IsOpen(), _isEnabled.load(), "cancelled"));
      break;
    }
    if (!context->socket->Send(frame)) {
      context->socket->CloseAsync(ws::CloseStatus::Normal);
      break;
    }
  }
  queue->Close();
}

void BattleLink::BackgroundPing(ContextPtr context) {
  while (_isEnabled.load() && context->socket->IsOpen()) {
    {
      std::unique_lock<std::mutex> guard(context->state->lock);
      context->state->wake.wait_for(guard, _settings.pingInterval,
                                    [&] { return !_isEnabled.load() || context->state->closed.load(); });
    }
    if (!_isEnabled.load() || !context->socket->IsOpen()) break;
    if (!context->socket->Ping(_settings.pingAnswerTimeout) && _isEnabled.load()) {
      context->socket->CloseAsync(ws::CloseStatus::Away);
      break;
    }
  }
}

void BattleLink::SendMessage(NetMessage& toServer, bool evenInGameOver) {
  if (IsGameOverPhase() && !evenInGameOver) return;
  toServer.SetMessageIndex(_outgoingMsgIndex);
  ++_outgoingMsgIndex;
  std::string text = toServer.Serialize();
  _pendingMsgQueue.emplace_back(toServer.MessageIndex(), text);
  SendSerializedMessage(text);
}

void BattleLink::SendSerializedMessage(const std::string& serializedMessage) {
  if (!_socket) return;
  if (auto queue = _socket->state->Outgoing())
    queue->Add(serializedMessage);  // a closed queue refuses it quietly
}

void BattleLink::OnFinishedProcessingEvent(int32_t playerLivingId, int32_t sourceMessageIndex) {
  std::optional<int32_t> local = LocalPlayerId();
  if (local && *local == playerLivingId) {
    while (!_pendingMsgQueue.empty() && _pendingMsgQueue.front().first <= sourceMessageIndex) {
      _pendingMsgQueue.pop_front();
    }
  }
  FinishedProcessingEvent();
}

std::vector<int32_t> BattleLink::PendingIndices() const {
  std::vector<int32_t> out;
  for (const auto& p : _pendingMsgQueue) out.push_back(p.first);
  return out;
}

std::vector<std::string> BattleLink::PendingTexts() const {
  std::vector<std::string> out;
  for (const auto& p : _pendingMsgQueue) out.push_back(p.second);
  return out;
}

std::shared_ptr<NetMessage> BattleLink::TakeNextMessage() {
  std::optional<int32_t> resend;
  std::shared_ptr<NetMessage> message;
  {
    std::lock_guard<std::mutex> guard(_queue.Lock());
    resend = TakeResendLocked();
    if (_queue.HasContent()) message = _queue.Dequeue();
  }
  if (resend) SendResend(*resend);
  return message;
}

void BattleLink::SendPendingResend() {
  std::optional<int32_t> resend;
  {
    std::lock_guard<std::mutex> guard(_queue.Lock());
    resend = TakeResendLocked();
  }
  if (resend) SendResend(*resend);
}

std::optional<int32_t> BattleLink::TakeResendLocked() {
  if (!_queue.NeedsResend()) return std::nullopt;
  const int32_t first = _queue.EarliestResendNeeded();
  _queue.ResendSent();
  return first;
}

void BattleLink::SendResend(int32_t firstMissing) {
  _resendAsked = ResendAsked{firstMissing, Now()};
  ::Corvane::JoinGame request(firstMissing - 1, LocalPlayerId().value_or(-1));
  SendMessage(request);
  if (request.MessageIndex() >= 0) _resendRequests.push_back(request.MessageIndex());
}

void BattleLink::MessageProcessed(const NetMessage& message) {
  switch (message.ID) {
    case NetMessage::IDs::BeginAcceptingMessages:
    case NetMessage::IDs::ForcePlayerLeave:
    case NetMessage::IDs::DediError:
      return;
    default:
      break;
  }
  if (message.MessageIndex() > LastMessageReceived) LastMessageReceived = message.MessageIndex();
}

void BattleLink::OnMessage(const std::string& text) {
  std::shared_ptr<NetMessage> message;
  try {
    message = NetMessage::DeSerialize(std::string_view(text));
    if (!message) throw NetMessageDecodeError("frame without a client message class");
  } catch (const std::exception& e) {
    _refusedFrames.fetch_add(1);
    Tolvar::Log::Exception(NetMessage::NetMessageIncoming, e);
    return;
  }
  const bool rejoining = Rejoining.load();
  DediShared::MessageQueue& queue = rejoining && message->MessageIndex() < 1 ? _rejoinQueue : _queue;
  std::lock_guard<std::mutex> guard(queue.Lock());
  // By the message's id: each id is made as its own class alone, and most
  // frames are none of those filed apart.
  using IDs = NetMessage::IDs;
  switch (message->ID) {
    case IDs::BeginAcceptingMessages: {
      {
        std::lock_guard<std::mutex> clock(_clockLock);
        _lastSyncedServerTime = message->Timestamp;
        _gameTimer = std::chrono::steady_clock::now();
      }
      queue.Enqueue(message);
      return;
    }
    case IDs::PadMessage: {
      const auto& pad = static_cast<const PadMessage&>(*message);
      if (!queue.AddSkipRange(pad.MessageIndex(), pad.NextExpectedIndex)) {
        Tolvar::Log::Warn(NetMessage::NetMessageIncoming,
                          "Dropping PadMessage " + std::to_string(pad.MessageIndex()) +
                              ": the stream cannot skip to " + std::to_string(pad.NextExpectedIndex));
      }
      return;
    }
    case IDs::InitializePlayer: {
      // Playback starts at the first one only, and after it is queued: a
      // later copy (the other player's, a resent or duplicated frame) must
      // not move the baseline back over handled messages or past ones still
      // missing.
      const bool start = !rejoining && queue.NextDesired() < 0;
      queue.Enqueue(message);
      if (start) queue.StartPlayback(message->MessageIndex());
      return;
    }
    case IDs::EndRejoinMessages:
      queue.StartPlayback(message->MessageIndex());
      queue.Enqueue(message);
      return;
    case IDs::RejoinPlayerInfo:
      if (rejoining && message->MessageIndex() < 1) {
        std::lock_guard<std::mutex> info(_rejoinInfoLock);
        _rejoinPlayerInfo = message;
        return;
      }
      break;
    case IDs::EmoteRequested:
    case IDs::DediError:
      queue.Frontload(message);
      queue.Enqueue(message);
      return;
    case IDs::GameOver:
      if (_hasConceded.load()) {
        queue.Frontload(message);
        return;
      }
      break;
    default:
      break;
  }
  queue.Enqueue(message);
}

std::shared_ptr<NetMessage> BattleLink::TakeRejoinPlayerInfo() {
  std::lock_guard<std::mutex> info(_rejoinInfoLock);
  return _rejoinPlayerInfo;
}

int64_t BattleLink::ServerTimeMillis() const {
  std::lock_guard<std::mutex> clock(_clockLock);
  return _lastSyncedServerTime +
         std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - _gameTimer)
             .count();
}

void BattleLink::SetServerTimeMillis(int64_t value) {
  std::lock_guard<std::mutex> clock(_clockLock);
  _lastSyncedServerTime = value;
  _gameTimer = std::chrono::steady_clock::now();
}

void BattleLink::StartConnectionTimer() {
  if (!_startTimeOfConnectionAttempt) _startTimeOfConnectionAttempt = Now();
}

void BattleLink::StopConnectionTimer() { _startTimeOfConnectionAttempt.reset(); }

double BattleLink::TimeSpentConnecting() const {
  return _startTimeOfConnectionAttempt ? Now() - *_startTimeOfConnectionAttempt : 0.0;
}

ConnectionUiState BattleLink::UpdateConnectionUi() {
  const double t = TimeSpentConnecting();
  _connectionUi = t > 100.0 ? ConnectionUiState::DisconnectedIndefinitely
                            : (t > 3.0 ? ConnectionUiState::Reconnecting : ConnectionUiState::NoIssue);
  return _connectionUi;
}

void BattleLink::Shutdown() {
  _isEnabled.store(false);
  KillSocketListeners();
  if (_socket) {
    _socket->state->DropOutgoing();
    _socket->socket->CloseAsync(ws::CloseStatus::Normal);
    _socket.reset();
  }
  {
    std::lock_guard<std::mutex> guard(_gate->lock);
    _gate->open = false;
  }
  WaitForWorkers();
}

}  // namespace Corvane
