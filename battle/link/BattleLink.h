#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/link/MessageQueue.h"
#include "battle/protocol/NetMessage.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Event.h"
#include "platform/executor/Executor.h"
#include "platform/net/TlsContextFwd.h"
#include "platform/net/WebSocket.h"

namespace Corvane {

// State of the connection indicator on the board.
enum class ConnectionUiState : int32_t { NoIssue = 0, Reconnecting = 1, DisconnectedIndefinitely = 2 };

// Settings of the battle link. The defaults are the game's.
struct BattleLinkSettings {
  // Development builds may reach local servers over plain ws://; other
  // builds refuse such addresses like a failed connection.
  bool developmentBuild = engine::Application::isDevelopmentBuild();
  // TLS settings for wss:// (verification is always on); empty: the
  // process-wide default.
  platform::net::TlsContextPtr tls;
  // Where the link's socket, its send loop and its ping loop run: the
  // application's executor, handed down by whoever builds the link; empty:
  // the process's (Executor::Instance).
  platform::executor::Executor* executor = nullptr;
  // Real time for the open time-out, the back-off and the indicator; empty:
  // the engine clock.
  std::shared_ptr<engine::Clock> clock;
  double openTimeoutSeconds = 5.0;
  std::chrono::milliseconds pingInterval{1000};
  std::chrono::milliseconds pingAnswerTimeout{5000};
  // Wait after a socket that closed or failed before it opened: the first,
  // doubling up to the second; back to the first once a socket opens.
  double reconnectDelayFirstSeconds = 0.25;
  double reconnectDelayMaxSeconds = 5.0;
  // Real seconds a gap in the live stream may stay open after its resend was
  // asked for; then the match is joined again with the server's snapshot. A
  // resend normally arrives within a round trip, but a frame the client
  // refuses (unreadable, an unknown id, past the size limit) never fills its
  // gap, however often it comes.
  static constexpr double kGapRejoinSeconds = 10.0;
  double gapRejoinSeconds = kGapRejoinSeconds;
};

// Where a match is played.
struct BattleEndpoint {
  std::string DediUrl;
  std::string DediHostname;
  std::string MatchId;
};

// The battle link of the battle hub: one WebSocket at a time to the match's
// battle server, opened with the handshake cookies; the join handshake and
// the pending requests once it opens; a send loop on a blocking queue and a
// ping loop per socket, each run as blocking work on the executor; requests
// numbered 1, 2, 3, ... and kept until the server acknowledges them;
// reconnecting (with a back-off after failed attempts) and resending; and the receive handler that decodes
// frames on the socket's thread and files them in the live or rejoin queue under that queue's lock.
//
// Everything except the receive handler and the two loops runs on the main
// thread; Update() is the link's step of each frame. Shutdown (and the
// destructor) waits for both loops of every socket to end; a loop the
// executor refuses or drops at its own shutdown never runs, and its socket is
// closed.
class BattleLink {
 public:
  using PayloadProvider = std::function<std::string()>;
  using LocalPlayerProvider = std::function<std::optional<int32_t>()>;
  using FlagProvider = std::function<bool()>;

  explicit BattleLink(BattleLinkSettings settings = {});
  ~BattleLink();
  BattleLink(const BattleLink&) = delete;
  BattleLink& operator=(const BattleLink&) = delete;

  // What the link asks of the hub: the match payload token, the local
  // player's living id when known, whether the game is over, and whether the
  // local player has conceded (read on the receive thread).
  void SetPayloadProvider(PayloadProvider provider) { _payload = std::move(provider); }
  void SetLocalPlayerProvider(LocalPlayerProvider provider) { _localPlayer = std::move(provider); }
  void SetGameOverProvider(FlagProvider provider) { _isGameOver = std::move(provider); }
  void SetHasConceded(bool conceded) { _hasConceded.store(conceded); }

  // Starts the link for a new match (a call without an endpoint reuses the
  // stored one) with the handshake JoinGame(LastMessageReceived, -1).
  void JoinGame(std::optional<BattleEndpoint> startGame = std::nullopt);
  // Joins a running match again with a ReJoinGame handshake.
  void FullRejoinGame(std::optional<BattleEndpoint> activeGame = std::nullopt);
  // Opens a new socket for the stored match.
  void Reconnect();
  // Numbers, keeps and sends a request; in the game-over phase it is dropped
  // unless evenInGameOver.
  void SendMessage(NetMessage& toServer, bool evenInGameOver = false);
  void SendSerializedMessage(const std::string& serializedMessage);
  // The server finished the requests of playerLivingId up to
  // sourceMessageIndex.
  void OnFinishedProcessingEvent(int32_t playerLivingId, int32_t sourceMessageIndex);
  engine::Event<> FinishedProcessingEvent;

  // The receive handler: decodes one text frame and files it in the live or
  // the rejoin queue, with the special cases that must not wait in line. Called
  // on the socket's receive thread for every frame of the current socket.
  void OnMessage(const std::string& text);

  // The pump's side: under the live queue's lock, takes a pending resend
  // request and the next message when one is ready; a resend goes out as a
  // JoinGame asking for everything after the first missing index − 1.
  std::shared_ptr<NetMessage> TakeNextMessage();
  // The same resend alone, for a reader that only peeks at the head.
  void SendPendingResend();
  // Whether the live stream's gap has outlasted its resend by the settings'
  // gapRejoinSeconds; then PassOverRefusedGap or RejoinAfterStall is the way
  // on.
  bool GapOutlastedResend();
  // A gap that outlasted its resend again after the rejoin made for it, while
  // the link refused a frame since that rejoin (a frame it cannot read, which
  // the server sends again however often it is asked): the missing indices
  // up to the next message held are passed over with one error line, and
  // the stream goes on from the server's snapshot and what followed it. True
  // when it passed over; false for any other gap (a frame lost on the way
  // gets a rejoin as before). So a frame the client cannot read holds the
  // match for at most two gap bounds (2 x gapRejoinSeconds) and the rejoin
  // between them.
  bool PassOverRefusedGap();
  // Leaves the current socket (its frames are no longer filed), empties both
  // queues and joins the match again with a ReJoinGame handshake; the hub
  // replays the snapshot that follows.
  void RejoinAfterStall();
  // A message has been handled: LastMessageReceived rises to its index
  // (except for BeginAcceptingMessages, ForcePlayerLeave and DediError).
  void MessageProcessed(const NetMessage& message);

  // One frame: the socket watchers, the queues' content checks, a delayed
  // reconnect that is due.
  void Update();
  // Stops everything: the loops end, the socket is closed and forgotten.
  void Shutdown();

  int64_t ServerTimeMillis() const;
  void SetServerTimeMillis(int64_t value);

  double TimeSpentConnecting() const;
  ConnectionUiState UpdateConnectionUi();
  ConnectionUiState ConnectionUi() const { return _connectionUi; }
  void StartConnectionTimer();
  void StopConnectionTimer();

  DediShared::MessageQueue& Queue() { return _queue; }
  DediShared::MessageQueue& RejoinQueue() { return _rejoinQueue; }
  std::shared_ptr<NetMessage> TakeRejoinPlayerInfo();

  // The hub's link state.
  const std::string& ClientId() const { return _clientId; }
  int32_t ConnectAttempt() const { return _connectAttempt; }
  std::atomic<bool> Rejoining{false};
  int32_t LastMessageReceived = -1;
  std::atomic<bool> AcceptMessages{false};
  bool ShouldReconnect = true;
  int32_t OutgoingMessageIndex() const { return _outgoingMsgIndex; }
  std::vector<int32_t> PendingIndices() const;
  // The texts of the requests kept until acknowledged, oldest first.
  std::vector<std::string> PendingTexts() const;
  bool HasSocket() const { return static_cast<bool>(_socket); }
  std::optional<BattleEndpoint> StartGame;
  std::optional<BattleEndpoint> ActiveGameResponse;

 private:
  struct SocketContext;
  using ContextPtr = std::shared_ptr<SocketContext>;

  void InitWebsocket(NetMessage& handshake, const std::string& dediUrl, const std::string& dediHostname);
  void OnDisconnect(const ContextPtr& badSocket, bool openedBefore);
  // Under the live queue's lock: the first missing index of a resend due.
  std::optional<int32_t> TakeResendLocked();
  void SendResend(int32_t firstMissing);
  void KillSocketListeners();
  void StepListeners();
  void BackgroundSend(ContextPtr context);
  void BackgroundPing(ContextPtr context);
  double Now() const;
  std::optional<int32_t> LocalPlayerId() const;
  bool IsGameOverPhase() const;

  BattleLinkSettings _settings;
  PayloadProvider _payload;
  LocalPlayerProvider _localPlayer;
  FlagProvider _isGameOver;
  std::atomic<bool> _hasConceded{false};

  DediShared::MessageQueue _queue{"queue"};
  DediShared::MessageQueue _rejoinQueue{"rejoin"};

  ContextPtr _socket;
  std::vector<ContextPtr> _listening;  // sockets whose watchers still run
  std::string _clientId;
  int32_t _connectAttempt = 0;
  int32_t _outgoingMsgIndex = 1;
  std::deque<std::pair<int32_t, std::string>> _pendingMsgQueue;
  std::optional<double> _startTimeOfConnectionAttempt;
  ConnectionUiState _connectionUi = ConnectionUiState::NoIssue;
  double _reconnectDelay;
  std::optional<double> _reconnectAt;
  // The resend asked for last: the first missing index and when.
  struct ResendAsked {
    int32_t index = -1;
    double at = 0.0;
  };
  std::optional<ResendAsked> _resendAsked;
  // Frames refused as they came (unreadable, unknown, past the limits), on
  // the receive thread; the gap the last stall's rejoin was for, and the
  // refusals counted when it was made.
  std::atomic<int32_t> _refusedFrames{0};
  std::optional<int32_t> _rejoinedForGap;
  int32_t _refusedAtRejoin = 0;
  std::vector<int32_t> _resendRequests;  // outgoing indices of the resends asked for

  mutable std::mutex _clockLock;
  int64_t _lastSyncedServerTime;
  std::chrono::steady_clock::time_point _gameTimer;

  std::mutex _rejoinInfoLock;
  std::shared_ptr<NetMessage> _rejoinPlayerInfo;

  std::atomic<bool> _isEnabled{true};
  // Frames reach OnMessage only while the gate is open; Shutdown closes it
  // and waits for a frame being filed.
  struct ReceiveGate {
    std::mutex lock;
    bool open = true;
  };
  std::shared_ptr<ReceiveGate> _gate = std::make_shared<ReceiveGate>();
  // The send and ping loops that have not ended yet, counted by a ticket
  // each: the ticket is returned when its loop ends, or when the executor
  // destroys the loop unrun.
  struct Workers {
    std::mutex lock;
    std::condition_variable ended;
    int running = 0;
  };
  class WorkerTicket;
  void StartWorker(void (BattleLink::*body)(ContextPtr), ContextPtr context);
  // Waits until every loop has ended.
  void WaitForWorkers();
  platform::executor::Executor& Executor() const;
  std::shared_ptr<Workers> _workers = std::make_shared<Workers>();
};

}  // namespace Corvane
