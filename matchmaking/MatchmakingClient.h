#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include <boost/describe/class.hpp>

#include "common/MetaGameEnums.h"
#include "engine/Behaviour.h"
#include "engine/math/Guid.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "matchmaking/ActiveGameResponse.h"
#include "matchmaking/DebugMatchArgs.h"
#include "matchmaking/MatchMakingMessage.h"
#include "matchmaking/MatchmakerHeartbeatManager.h"
#include "matchmaking/PlayerMatchRequest.h"
#include "matchmaking/PlayerMatchResponse.h"
#include "net/EnumeratingAsyncRequest.h"

namespace platform::net {
class WebSocket;
}
namespace Corvane {
class MatchService;
class RejoinDialogue;
struct GatewayConfig;
}  // namespace Corvane
namespace Tolvar::WebManager {
class HostRoutineRunner;
}

namespace Mirelle::Matchmaking {

// The client's link to the matchmaker: a match request first asks the
// gateway to initiate a match (a payload token), then opens a WebSocket to
// the configuration's MatchmakerHost with the token as the "X-ZhetAccessToken"
// cookie, sends FindMatch when open and heartbeats while up, and stores each
// decoded answer in its slot. It decides nothing: the callers poll the slots
// every frame. Losing the link ends the search (no reconnect, no time-out of
// its own); an unknown message type, text that is not a message, or an
// expired friendly duel closes it.
//
// Threads: the socket's open, message, error and close events run on the
// socket's thread; everything else on the main thread. One mutex guards the
// socket, the three message slots, the expired duel, HasDediFailed and the
// requesting flag: a callback publishes a whole decoded message with one
// store under it, every main-thread read takes it. Events of a socket that is
// no longer the link's (closed meanwhile) are ignored, so a late close event
// never ends a newer link. The payload token is never logged.
class MatchmakingClient : public engine::Behaviour {
 public:
  using MatchRequest = ::Corvane::EnumeratingAsyncRequest<std::monostate>;

  MatchmakingClient();
  ~MatchmakingClient() override;

  // Completes once the socket exists and its connection started (not when the
  // matchmaker answers). Faults with the init-match call's web error, or
  // MatchRequestException (cause InvalidDeck) when the server refuses the
  // deck. While a request or a socket exists it completes at once and does
  // nothing.
  MatchRequest::Ptr RequestMatch(::Corvane::SharedConstants::MatchType matchType,
                                 std::optional<std::string> deckID, std::optional<std::string> duelId,
                                 std::optional<std::string> eventId, std::optional<std::string> code,
                                 std::optional<::Corvane::Scripts::Net::DebugMatchArgs> debugArgs);

  // Closes the socket (normal close) and clears the socket, the three slots,
  // the requesting flag and HasDediFailed; the heartbeat stops. Keeps
  // MatchResponse, ActiveGameResponse, DuelExpiredMessage and the match values.
  // A request still waiting for the gateway then completes without opening a
  // link or keeping its token, and the next request starts afresh.
  void Close();
  // A socket exists and is connecting or open.
  bool IsConnected() const;
  void StartHeartbeat();

  // After a login: once the menu tutorial is refreshed, and unless it sends
  // the player straight into a tutorial battle, asks the gateway for a running
  // match; a match id keeps the record in ActiveGameResponse. Then starts
  // mainMenuSceneName (added to the back stack).
  engine::Routine CheckForExistingGame(std::string mainMenuSceneName);
  // Opens the rejoin offer for the running match (kept in ActiveGameResponse
  // too); quitAction runs when the player quits it. None without a template
  // or a dialog stack.
  engine::Ref<::Corvane::RejoinDialogue> ShowRejoinDialogue(
      const ::Corvane::ActiveGameResponse& activeGameResponse, std::function<engine::Routine()> quitAction);
  // Tells the running match's battle server that the player declines:
  // connects to its address with the handshake cookies ("version",
  // "clientId", "attemptCount", "X-PayloadKey"), sends one
  // DeclinedToRejoinMatch once open and closes after the send. Returns at
  // once; a record without a payload or address sends nothing. The decline
  // has a connection of its own: a match request right after it, or a search
  // under way, goes on beside it.
  engine::Routine OnDeclinedToRejoinMatch();
  // Scene data: the rejoin offer's template.
  engine::Ref<::Corvane::RejoinDialogue> _rejoinDialoguePrefab;
  engine::Ref<::Corvane::RejoinDialogue> RejoinDialogueInstance() const { return _rejoinDialogueInstance; }

  // ---- slots, filled by the socket's events ----
  std::shared_ptr<const PendingMessage> GetPendingMessage() const;
  std::shared_ptr<const MatchedMessage> GetMatchedMessage() const;
  std::shared_ptr<const StartingMatchMessage> GetStartingMatchMessage() const;
  std::shared_ptr<const FriendlyDuelExpiredMessage> GetDuelExpiredMessage() const;
  bool HasDediFailed() const;
  void ClearPendingMessage();
  void ClearMatchedMessage();
  void ClearStartingMatchMessage();
  void ClearDuelExpiredMessage();

  // ---- shared match values (main thread) ----
  // The last successful init-match response; its payload token is also the
  // battle link's cookie, so Close keeps it.
  std::optional<::Corvane::PlayerMatchResponse> MatchResponse;
  std::optional<::Corvane::ActiveGameResponse> ActiveGameResponse;
  std::string LocalPlayerId;
  engine::Guid GameId;
  bool LocalPlayerJustWon = false;
  int32_t _connectionAttempts = 0;

  // Scene data: the heartbeat timer (one is made when none is set).
  engine::Ref<::Corvane::Scripts::Matchmaking::MatchmakerHeartbeatManager> _matchmakerHeartbeatManager;

  // The match service the requests go through, shared with the services
  // that hold it while a request runs, and the gateway configuration that
  // names the matchmaker; the composition root gives both. None: a request
  // faults, the check for a running match is skipped (both logged).
  using MatchServiceSource = std::function<std::shared_ptr<::Corvane::MatchService>()>;
  using GatewayConfigSource = std::function<std::shared_ptr<const ::Corvane::GatewayConfig>()>;
  void GiveMatchService(MatchServiceSource source) { _matchService = std::move(source); }
  void GiveGatewayConfig(GatewayConfigSource source) { _gatewayConfig = std::move(source); }

  // What the socket's events share with the component (defined in the source).
  struct Link;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static engine::Routine RequestRoutine(std::shared_ptr<Link> link,
                                        std::shared_ptr<::Corvane::MatchService> service,
                                        GatewayConfigSource config, ::Corvane::PlayerMatchRequest request,
                                        engine::Ref<MatchmakingClient> self, uint64_t generation);
  void SendMatchmakingHeartbeat();

  std::shared_ptr<::Corvane::MatchService> MatchServiceNow() const {
    return _matchService ? _matchService() : nullptr;
  }

  MatchServiceSource _matchService;
  GatewayConfigSource _gatewayConfig;
  std::shared_ptr<Link> _link;
  engine::Ref<::Corvane::RejoinDialogue> _rejoinDialogueInstance;
  std::shared_ptr<Tolvar::WebManager::HostRoutineRunner> _runner;
  engine::RoutineHandle _heartbeatRoutine;
};

BOOST_DESCRIBE_STRUCT(MatchmakingClient, (engine::Behaviour), ())

}  // namespace Mirelle::Matchmaking
