/*
 * Asks the gateway for a match, then holds one WebSocket to the matchmaker and turns its frames
 * into slots that callers poll. What the socket's events and the component share sits in a Link
 * behind one mutex; handlers hold it weakly and pass their raw socket pointer, so events of a
 * replaced socket are ignored. RequestMatch claims the link, RequestRoutine opens the socket,
 * OnMessage fills the slots, and Close empties them and raises the generation so that a waiting
 * request learns it was cancelled. Declining a rejoin offer uses a second socket in the same Link,
 * so neither connection ends the other.
 */
#include "matchmaking/MatchmakingClient.h"

#include <exception>

#include "app/Localization.h"
#include "battle/link/WebSocketExtensions.h"
#include "battle/protocol/messages/DeclinedToRejoinMatch.h"
#include "common/App.h"
#include "common/HandshakeKeys.h"
#include "common/Log.h"
#include "engine/Application.h"
#include "engine/TypeRegistration.h"
#include "matchmaking/MatchService.h"
#include "matchmaking/RejoinDialogue.h"
#include "net/GatewayConfig.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/RoutineRunner.h"
#include "platform/net/WebSocket.h"
#include "tutorial/MetaNue.h"

ENGINE_TYPE(Mirelle::Matchmaking::MatchmakingClient, engine::Behaviour);

namespace Mirelle::Matchmaking {

namespace {
constexpr const char* kMatchmakingTag = "Matchmaking";
constexpr const char* kFindMatchFrame = R"({"type":1000})";
constexpr const char* kHeartbeatFrame = R"({"type":1004})";
namespace SharedConstants = Corvane::SharedConstants;
}  // namespace

// RequestRoutine shares ownership of the Link while socket handlers hold it weakly, so a late
// event finds either a live Link or nothing, even after the component is gone.
struct MatchmakingClient::Link : std::enable_shared_from_this<Link> {
  // Not held during SendAsync or CloseAsync: those may run handlers that lock it again, and
  // std::mutex is not recursive.
  mutable std::mutex mu;
  std::shared_ptr<platform::net::WebSocket> socket;
  std::shared_ptr<const PendingMessage> pending;
  std::shared_ptr<const MatchedMessage> matched;
  std::shared_ptr<const StartingMatchMessage> started;
  // Survives Close, unlike the three slots above, so a caller can still learn why the search
  // ended; only ClearDuelExpiredMessage empties it.
  std::shared_ptr<const FriendlyDuelExpiredMessage> duelExpired;
  bool dediFailed = false;
  bool requestingMatch = false;
  // Counts the requests and the closes: a request routine acts only while the
  // count is still the one its request began with, so a close (a cancel, a
  // pause) that ran while the gateway was answering leaves nothing behind.
  uint64_t generation = 0;
  // The heartbeat is on; the component hands it to the heartbeat asset each
  // frame (events never touch the asset, which lives on the main thread).
  std::atomic<bool> active{false};

  void SetActive(bool on) { active.store(on); }

  // Close from the main thread (socket == nullptr) or from the events of
  // `from`, which act only while it is still the link's socket.
  void Close(const platform::net::WebSocket* from = nullptr) {
    // The socket is moved out under the lock, so a second Close finds nothing left and calls no
    // CloseAsync.
    std::shared_ptr<platform::net::WebSocket> closing;
    {
      std::lock_guard lock(mu);
      // A late close event of socket A finds socket B in the slot and stops here, leaving B's
      // search running.
      if (from && socket.get() != from) return;
      // All of it at once: whoever sees the link closed sees its slots empty
      // and the heartbeat stopped too.
      closing = std::move(socket);
      socket.reset();
      pending.reset();
      matched.reset();
      started.reset();
      requestingMatch = false;
      dediFailed = false;
      ++generation;
      SetActive(false);
    }
    // Outside the lock: closing may run this link's handlers.
    if (closing) closing->CloseAsync(platform::net::CloseStatus::Normal);
  }

  bool IsCurrent(const platform::net::WebSocket* s) const {
    std::lock_guard lock(mu);
    return socket.get() == s;
  }

  // The decline of a rejoin offer has a socket of its own: a match request
  // right after it is no request while a link exists.
  std::shared_ptr<platform::net::WebSocket> declineSocket;

  // Compares and copies under one lock; the returned pointer keeps the socket alive through the
  // caller's send even if CloseDecline empties the slot meanwhile. Null once another decline has
  // taken its place.
  std::shared_ptr<platform::net::WebSocket> CurrentDecline(const platform::net::WebSocket* s) const {
    std::lock_guard lock(mu);
    return declineSocket.get() == s ? declineSocket : nullptr;
  }
  // From the main thread (none) or from the events of `from`, as Close.
  void CloseDecline(const platform::net::WebSocket* from = nullptr) {
    std::shared_ptr<platform::net::WebSocket> closing;
    {
      std::lock_guard lock(mu);
      if (from && declineSocket.get() != from) return;
      // The slots, requestingMatch and generation stay as they are, so the end of a decline cannot
      // cancel a search.
      closing = std::move(declineSocket);
      declineSocket.reset();
    }
    if (closing) closing->CloseAsync(platform::net::CloseStatus::Normal);
  }

  void OnMessage(const platform::net::WebSocket* from, const std::string& text) {
    if (text.empty()) return;
    std::shared_ptr<MatchMakingMessage> message;
    // Decoding happens before the lock is taken, so readers never wait for it. ProcessMessage also
    // throws for types it does not accept, such as 1004, so those end the link just as malformed
    // text does.
    try {
      message = MatchMakingMessage::ProcessMessage(text);
    } catch (const std::exception& e) {
      // A protocol error ends the link.
      Tolvar::Log::Error(kMatchmakingTag,
                         std::string("The matchmaker sent a frame the client cannot read: ") + e.what());
      Close(from);
      return;
    }
    // Close locks the mutex itself, so the switch only notes the expiry and the closing waits
    // until the lock is released.
    bool expired = false;
    {
      std::lock_guard lock(mu);
      // Checked under the same lock as the store: a Close that ran during decoding would otherwise
      // be followed by a message in a slot it had just emptied.
      if (socket.get() != from) return;
      // The static casts check nothing at run time; they rely on ProcessMessage pairing each Type
      // with its class.
      switch (message->Type) {
        case MatchMessageType::Pending:
          pending = std::static_pointer_cast<const PendingMessage>(message);
          break;
        case MatchMessageType::MatchMade:
          matched = std::static_pointer_cast<const MatchedMessage>(message);
          break;
        case MatchMessageType::Started:
          started = std::static_pointer_cast<const StartingMatchMessage>(message);
          break;
        case MatchMessageType::DediFailedToStart:
          // Only recorded; the link stays up until a caller that polls HasDediFailed closes it.
          dediFailed = true;
          break;
        case MatchMessageType::FriendlyDuelExpired:
          duelExpired = std::static_pointer_cast<const FriendlyDuelExpiredMessage>(message);
          expired = true;
          break;
        default:
          break;
      }
    }
    if (expired) {
      Tolvar::Log::Info(kMatchmakingTag, "The friendly duel expired");
      Close(from);
    }
  }
};

MatchmakingClient::MatchmakingClient() : _link(std::make_shared<Link>()) {}
MatchmakingClient::~MatchmakingClient() = default;

void MatchmakingClient::Start() {
  // An asset assigned in the scene keeps its own _beatEvery; one created here beats at the default
  // of 30 seconds.
  if (!_matchmakerHeartbeatManager)
    _matchmakerHeartbeatManager =
        engine::DataAsset::CreateInstance<Corvane::Scripts::Matchmaking::MatchmakerHeartbeatManager>();
  // The callback captures a bare this, so the routine must not outlive the component; OnDestroy
  // stops it for that reason.
  _heartbeatRoutine = StartCoroutine(
      _matchmakerHeartbeatManager->InitializeHeartbeat([this] { SendMatchmakingHeartbeat(); }));
}

void MatchmakingClient::Update() {
  if (_matchmakerHeartbeatManager) _matchmakerHeartbeatManager->Active = _link->active.load();
}

void MatchmakingClient::OnDestroy() {
  Close();
  _link->CloseDecline();
  if (_heartbeatRoutine) StopCoroutine(_heartbeatRoutine);
}

void MatchmakingClient::SendMatchmakingHeartbeat() {
  // Copied under the lock and used outside it, so the socket stays alive during the send while the
  // main thread holds no mutex.
  std::shared_ptr<platform::net::WebSocket> socket;
  {
    std::lock_guard lock(_link->mu);
    socket = _link->socket;
  }
  // A closing socket refuses the beat; its close handler takes over from here.
  if (socket && !socket->SendAsync(kHeartbeatFrame)) {
    Tolvar::Log::Info(kMatchmakingTag, "Heartbeat not sent: the matchmaker link is closing");
  }
}

// Both flags are needed: Update copies the link's flag over the asset's, so setting the asset
// alone would last only until the next Update.
void MatchmakingClient::StartHeartbeat() {
  _link->SetActive(true);
  if (_matchmakerHeartbeatManager) _matchmakerHeartbeatManager->Active = true;
}

void MatchmakingClient::Close() {
  _link->Close();
  // Switched off at once rather than at the next Update, so a wait that ends before then does not
  // beat.
  if (_matchmakerHeartbeatManager) _matchmakerHeartbeatManager->Active = false;
}

// New counts as connected, so a caller polling right after the request completes does not take a
// starting link for a lost one. While only the gateway call runs there is no socket and the answer
// is false.
bool MatchmakingClient::IsConnected() const {
  std::lock_guard lock(_link->mu);
  if (!_link->socket) return false;
  const auto state = _link->socket->ReadyState();
  return state == platform::net::WebSocketState::New || state == platform::net::WebSocketState::Connecting ||
         state == platform::net::WebSocketState::Open;
}

// The caller gets shared ownership, so the message stays readable after Close or a newer frame has
// emptied or replaced the slot. Null means nothing is stored.
std::shared_ptr<const PendingMessage> MatchmakingClient::GetPendingMessage() const {
  std::lock_guard lock(_link->mu);
  return _link->pending;
}
std::shared_ptr<const MatchedMessage> MatchmakingClient::GetMatchedMessage() const {
  std::lock_guard lock(_link->mu);
  return _link->matched;
}
std::shared_ptr<const StartingMatchMessage> MatchmakingClient::GetStartingMatchMessage() const {
  std::lock_guard lock(_link->mu);
  return _link->started;
}
std::shared_ptr<const FriendlyDuelExpiredMessage> MatchmakingClient::GetDuelExpiredMessage() const {
  std::lock_guard lock(_link->mu);
  return _link->duelExpired;
}
bool MatchmakingClient::HasDediFailed() const {
  std::lock_guard lock(_link->mu);
  return _link->dediFailed;
}
void MatchmakingClient::ClearPendingMessage() {
  std::lock_guard lock(_link->mu);
  _link->pending.reset();
}
void MatchmakingClient::ClearMatchedMessage() {
  std::lock_guard lock(_link->mu);
  _link->matched.reset();
}
void MatchmakingClient::ClearStartingMatchMessage() {
  std::lock_guard lock(_link->mu);
  _link->started.reset();
}
void MatchmakingClient::ClearDuelExpiredMessage() {
  std::lock_guard lock(_link->mu);
  _link->duelExpired.reset();
}

MatchmakingClient::MatchRequest::Ptr MatchmakingClient::RequestMatch(
    SharedConstants::MatchType matchType, std::optional<std::string> deckID,
    std::optional<std::string> duelId, std::optional<std::string> eventId, std::optional<std::string> code,
    std::optional<Corvane::Scripts::Net::DebugMatchArgs> debugArgs) {
  if (!_runner) _runner = std::make_shared<Tolvar::WebManager::HostRoutineRunner>(routineHost());
  bool busy = false;
  uint64_t generation = 0;
  {
    // The claim is made here, before the routine starts, so two calls in the same frame cannot
    // both reach the gateway.
    std::lock_guard lock(_link->mu);
    busy = _link->requestingMatch || _link->socket;
    if (!busy) {
      _link->matched.reset();
      _link->started.reset();
      _link->requestingMatch = true;
      // The request remembers its own number: from 4 it claims 5. A Close then makes it 6 and a
      // newer request 7, and neither matches 5 any more.
      generation = ++_link->generation;
    }
  }
  // A busy link gets a request whose routine ends immediately and without a fault. Returning
  // before the resets below also keeps the running search's MatchResponse and its token.
  if (busy) {
    return MatchRequest::Start(*_runner, [](MatchRequest::Setter) -> engine::Routine { co_return; });
  }
  MatchResponse.reset();
  ActiveGameResponse.reset();
  // A bot match overrides the caller's arguments: {7, 7, "replay"} still goes out as bot 0, puppet
  // 4 and no replay.
  if (matchType == SharedConstants::MatchType::TEST_BOT) {
    debugArgs = Corvane::Scripts::Net::DebugMatchArgs{};
    debugArgs->BotIndex = 0;
    debugArgs->PuppetIndex = 4;
  }
  Corvane::PlayerMatchRequest request;
  request.GameMode = matchType;
  request.DeckID = std::move(deckID);
  request.Locale = Corvane::Localization::LocaleInfo();
  request.DuelId = std::move(duelId);
  request.EventId = std::move(eventId);
  request.Code = std::move(code);
  request.DebugMatchArgs = std::move(debugArgs);

  std::shared_ptr<Corvane::MatchService> service = MatchServiceNow();
  auto link = _link;
  engine::Ref<MatchmakingClient> self(this);
  return MatchRequest::Start(
      *_runner, [link, service, config = _gatewayConfig, request, self, generation](MatchRequest::Setter) {
        return RequestRoutine(link, service, config, request, self, generation);
      });
}

engine::Routine MatchmakingClient::CheckForExistingGame(std::string mainMenuSceneName) {
  engine::Ref<MatchmakingClient> self(this);
  if (engine::Ref<Corvane::MetaNue> nue = Corvane::MetaNue::Current()) {
    engine::Routine update = nue->WaitForMenuUpdate(false);
    co_await update;
    // Current() is read again because the tutorial object may have gone during the wait. A bypass
    // ends the routine without starting the main menu.
    if ((nue = Corvane::MetaNue::Current()) && nue->CheckForNUEBypass(false, false)) co_return;
  }
  if (!self) co_return;
  if (std::shared_ptr<Corvane::MatchService> service = MatchServiceNow()) {
    auto call = service->GetExistingGame();
    co_await call->Call();
    if (!self) co_return;
    // A failed query is only logged and falls through to the main menu, so a gateway error does
    // not hold the player back.
    if (call->IsError) {
      Tolvar::Log::Warn(kMatchmakingTag, "Could not ask for a running match: " + call->ErrorText());
    } else if (call->Response.HasRunningMatch()) {
      ActiveGameResponse = call->Response;
      // The quit action may run after this routine has ended, so it holds its own reference and
      // yields an empty routine once the component is gone.
      engine::Ref<MatchmakingClient> client = self;
      // The dialog's choices load the next scene.
      if (ShowRejoinDialogue(call->Response, [client]() -> engine::Routine {
            return client ? client->OnDeclinedToRejoinMatch() : engine::Routine();
          }))
        co_return;
      Tolvar::Log::Error(kMatchmakingTag,
                         "A match is still running but no rejoin offer can be shown; loading the main menu");
    }
  } else {
    Tolvar::Log::Error(kMatchmakingTag, "No gateway client to ask for a running match");
  }
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartScene(app->CreateIntent(mainMenuSceneName), true);
}

// Static and given the Link itself, so the requesting flag is still cleared when the component is
// destroyed during the gateway call.
engine::Routine MatchmakingClient::RequestRoutine(std::shared_ptr<Link> link,
                                                  std::shared_ptr<Corvane::MatchService> service,
                                                  GatewayConfigSource gatewayConfig,
                                                  Corvane::PlayerMatchRequest request,
                                                  engine::Ref<MatchmakingClient> self, uint64_t generation) {
  // Every way out clears the requesting flag, unless a close and a newer
  // request took the link over meanwhile.
  struct ClearRequesting {
    std::shared_ptr<Link> link;
    uint64_t generation;
    // Runs after a co_return and after a throw alike. If this request holds 5 and the link is at
    // 7, the flag belongs to the newer request and stays set.
    ~ClearRequesting() {
      std::lock_guard lock(link->mu);
      if (link->generation == generation) link->requestingMatch = false;
    }
  } clear{link, generation};
  if (!service) throw std::runtime_error("no gateway client to ask for a match");
  auto call = service->InitMatch(request);
  co_await call->Call();
  Corvane::PlayerMatchResponse response = Tolvar::WebManager::WebCallExtension::ResponseOrThrow(call);
  // A refused deck faults the request before MatchResponse is written and before a socket is made.
  if (response.InvalidDeck)
    throw MatchRequestException(response.InvalidDeck->Message, MatchRequestException::Cause::InvalidDeck);
  if (!self) co_return;
  auto cancelled = [&link, generation] {
    std::lock_guard lock(link->mu);
    return link->generation != generation || !link->requestingMatch;
  };
  if (cancelled()) {
    // The search was cancelled (or the application paused) while the gateway
    // answered: no link is opened and the token is not kept.
    Tolvar::Log::Info(kMatchmakingTag, "The match request was cancelled before the matchmaker was reached");
    co_return;
  }
  self->MatchResponse = response;
  auto config = gatewayConfig ? gatewayConfig() : nullptr;
  const std::string host = config ? config->MatchmakerHost : std::string();

  auto socket = platform::net::WebSocket::Create(
      host, Corvane::WebSocketExtensions::Configure(engine::Application::isDevelopmentBuild()));
  // The handlers use this pointer only to compare identities. Capturing the shared_ptr instead
  // would let the socket keep itself alive through its own handlers.
  const platform::net::WebSocket* raw = socket.get();
  std::weak_ptr<Link> weak = link;
  platform::net::WebSocket::Handlers handlers;
  handlers.onOpen = [weak, raw] {
    auto l = weak.lock();
    if (!l || !l->IsCurrent(raw)) return;
    std::shared_ptr<platform::net::WebSocket> s;
    {
      std::lock_guard lock(l->mu);
      s = l->socket;
    }
    // A send that is refused at once and one that fails later both close the link, so a search
    // request that never left does not look like a running search.
    const bool queued = s && s->SendAsync(kFindMatchFrame, [weak, raw](bool sent) {
      if (auto l2 = weak.lock(); l2 && !sent) l2->Close(raw);
    });
    if (!queued) return l->Close(raw);
    // Compared again with the lock held: a Close since the send has already stopped the heartbeat,
    // and setting the flag regardless would start it on an empty link.
    std::lock_guard lock(l->mu);
    if (l->socket.get() == raw) l->SetActive(true);
  };
  handlers.onMessage = [weak, raw](const std::string& text) {
    if (auto l = weak.lock()) l->OnMessage(raw, text);
  };
  handlers.onError = [weak, raw](const std::string& error) {
    Tolvar::Log::Warn(kMatchmakingTag, "The matchmaker link failed: " + error);
    if (auto l = weak.lock()) l->Close(raw);
  };
  // An error and a close may both arrive for one failure; the second finds the socket gone from
  // the link and changes nothing.
  handlers.onClose = [weak, raw](uint16_t, const std::string&) {
    if (auto l = weak.lock()) l->Close(raw);
  };
  socket->SetHandlers(std::move(handlers));
  socket->SetCookie("X-ZhetAccessToken", response.Payload);
  {
    std::lock_guard lock(link->mu);
    // From here the socket itself marks the link as busy, so the requesting flag can drop at the
    // end of the routine without a gap for a second request.
    link->socket = socket;
  }
  // Comes last because handlers compare their socket with link->socket; an open event before the
  // store would be ignored and FindMatch would not be sent.
  socket->ConnectAsync();
}

engine::Ref<Corvane::RejoinDialogue> MatchmakingClient::ShowRejoinDialogue(
    const Corvane::ActiveGameResponse& activeGameResponse, std::function<engine::Routine()> quitAction) {
  // Stored before the dialogue is shown, because OnDeclinedToRejoinMatch reads the address and
  // payload from this member.
  ActiveGameResponse = activeGameResponse;
  // An empty result tells CheckForExistingGame that no offer is on screen, and it goes on to the
  // main menu.
  if (!_rejoinDialoguePrefab) return {};
  _rejoinDialogueInstance = _rejoinDialoguePrefab->Show();
  if (!_rejoinDialogueInstance) return {};
  _rejoinDialogueInstance->QuitAction = std::move(quitAction);
  _rejoinDialogueInstance->ActiveGameResponse = activeGameResponse;
  return _rejoinDialogueInstance;
}

engine::Routine MatchmakingClient::OnDeclinedToRejoinMatch() {
  const Corvane::ActiveGameResponse record = ActiveGameResponse.value_or(Corvane::ActiveGameResponse{});
  if (record.Payload.empty()) {
    Tolvar::Log::Assert(false, "Payload is null or empty! Can't connect to dedi.");
    co_return;
  }
  if (record.DediUrl.empty()) {
    Tolvar::Log::Error(kMatchmakingTag, "The running match names no battle server; the decline is not sent");
    co_return;
  }
  auto socket = platform::net::WebSocket::Create(
      record.DediUrl, Corvane::WebSocketExtensions::Configure(engine::Application::isDevelopmentBuild()));
  const platform::net::WebSocket* raw = socket.get();
  std::weak_ptr<Link> weak = _link;
  platform::net::WebSocket::Handlers handlers;
  handlers.onOpen = [weak, raw] {
    auto l = weak.lock();
    std::shared_ptr<platform::net::WebSocket> s = l ? l->CurrentDecline(raw) : nullptr;
    if (!s) return;
    const std::string frame = Corvane::DeclinedToRejoinMatch().Serialize();
    // Closed once the send is done, whether or not it went out.
    const bool queued = s->SendAsync(frame, [weak, raw](bool) {
      if (auto l2 = weak.lock()) l2->CloseDecline(raw);
    });
    if (!queued) l->CloseDecline(raw);
  };
  handlers.onError = [weak, raw](const std::string&) {
    if (auto l = weak.lock()) l->CloseDecline(raw);
  };
  handlers.onClose = [weak, raw](uint16_t, const std::string&) {
    if (auto l = weak.lock()) l->CloseDecline(raw);
  };
  socket->SetHandlers(std::move(handlers));
  socket->SetCookie(std::string(SharedConstants::VersionKey), std::string(SharedConstants::ProtocolVersion));
  socket->SetCookie(std::string(SharedConstants::ClientIdKey), engine::Guid::NewGuid().ToString());
  // The cookie carries the count before it is raised: the first decline sends 0, the second 1,
  // whether or not the connection succeeds.
  socket->SetCookie(std::string(SharedConstants::AttemptCountKey), std::to_string(_connectionAttempts));
  ++_connectionAttempts;
  socket->SetCookie(std::string(SharedConstants::PayloadKey), record.Payload);
  std::shared_ptr<platform::net::WebSocket> previous;
  {
    std::lock_guard lock(_link->mu);
    // The new socket takes the slot before the old one is closed, so the old one's close event no
    // longer matches and leaves the new connection alone.
    previous = std::move(_link->declineSocket);
    _link->declineSocket = socket;
  }
  if (previous) previous->CloseAsync(platform::net::CloseStatus::Normal);
  socket->ConnectAsync();
}

}  // namespace Mirelle::Matchmaking
