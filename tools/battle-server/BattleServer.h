#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace battle_server {

// The opening request of one connection, as received.
struct RecordedHandshake {
  int32_t connection = 0;  // 0 for the first connection, then 1, 2, ...
  std::string target;
  // The Cookie header split into (name, value) pairs, in the order sent.
  std::vector<std::pair<std::string, std::string>> cookies;
  bool accepted = false;
};

// One frame the client sent.
struct RecordedRequest {
  int32_t connection = 0;
  std::string text;
  std::string id;                              // its "ID" ("" when unreadable)
  int32_t messageIndex = -1;                   // its "MessageIndex" (negative when absent)
  std::optional<int32_t> lastMessageReceived;  // "LastMessageReceived" of a JoinGame
};

// A scripted stream of server frames. Each frame is a complete JSON text;
// frames with a "MessageIndex" are resent from the index a JoinGame asks for.
struct Script {
  std::vector<std::string> frames;
  // One frame per non-empty line.
  static Script FromJsonLines(const std::string& text);
  static Script LoadJsonLinesFile(const std::string& path);
  // A whole match: every line a JSON object, either a frame (with a text
  // "ID"; indices rising) or a directive ($await, $snapshot, $onJoin, $final,
  // $comment), and a GameOver among the frames. $await names the request
  // the stream waits for, by class ("MoveToNextState") or whole (an object
  // with its "ID" and members, e.g. {"ID":"PlayCreatureRequest",
  // "LivingID":101,"FieldIndex":0,"LivingIdToReplace":-1}); the frames after
  // it are the server's answer. std::runtime_error naming
  // the file and line otherwise.
  static Script LoadMatchFile(const std::string& path);
};

// What one connection does wrong, chosen per connection.
struct FaultPlan {
  int32_t cutAfterFrames = -1;  // drop the TCP connection after sending this many frames; -1: never
  // A scripted frame is skipped, each time it is sent, where the client sees
  // the gap: never the match's first frame, nor one sent last before a gate
  // or the end.
  double dropChance = 0.0;
  double duplicateChance = 0.0;  // a scripted frame is sent twice
  double reorderChance = 0.0;    // a scripted frame is sent after the one following it
  uint32_t seed = 1;
  std::chrono::milliseconds frameDelay{0};  // wait before each frame
  bool holdHandshake = false;               // never answer the opening request
  // Stop reading (so pings go unanswered) after the first JoinGame or
  // ReJoinGame (at once when not waiting for one); reading resumes after
  // resumeReadingAfter when that is positive.
  bool ignorePings = false;
  std::chrono::milliseconds resumeReadingAfter{0};
};

// How the scripted match ended, as the server accounts for it: the winners
// its GameOver frame names, and the end its match file states ($final, as
// that JSON text; empty when the file states none).
struct MatchEnd {
  std::vector<int32_t> winnerIds;
  std::string final;
};

struct BattleServerOptions {
  // PEM certificate chain and key: the server speaks TLS (wss). Empty: ws.
  std::string certificatePem;
  std::string privateKeyPem;
  // Cookies the opening request must carry; a request without one of them is
  // refused with 401.
  std::vector<std::string> requiredCookies;
  Script script;
  // Scripted frames are sent only after the connection's first JoinGame or
  // ReJoinGame (then from its "LastMessageReceived" + 1); otherwise at once.
  bool waitForJoin = true;
  // Every request with an index is answered with a FinishedProcessing frame
  // for this player (without a stream index); kScriptedLocalPlayer: the
  // player the script assigns the client (its AssignLocalPlayer), as a
  // server names the player whose request it processed (-1 when the script
  // assigns none). Empty: no acknowledgements.
  static constexpr int32_t kScriptedLocalPlayer = -2;
  std::optional<int32_t> acknowledgeFor = kScriptedLocalPlayer;
  std::function<FaultPlan(int32_t connection)> faults;
  // Called once, on the server's thread, when the script's GameOver frame has
  // first been written to a client: what a game service learns of the end.
  std::function<void(const MatchEnd&)> onGameOver;
  // While the stream waits at a gate that gives its request whole, a request
  // that differs no longer fails the match, and at a gate that names a class
  // a request of another class is no longer let by: it is recorded as refused and
  // answered with the protocol's refusal of its class (a play with
  // PlayCardRejected, a hero power with PlayWayriderAuraRejected, an
  // activation with ActivationRejected, a block with PawnDefenseRejected, an
  // attacker mark with ShowAttacker giving the pawn the mark the script took
  // last since the last launch or turn start, else not attacking; each
  // without an index; a hero power's refusal is followed by the last
  // UpdateAuraVariables of the local player, since the refusal clears the
  // client's flag that the power may be used; the local defender's pass
  // during its defence with that defence's BeginDefense again); requests of
  // other classes (a mulligan's selection, a choice, another pass) are ignored.
  // A refused request is not acknowledged (no FinishedProcessing) and opens
  // no gate, not even a later one of its class.
  bool refuseUnscripted = false;
};

// A WebSocket battle server on 127.0.0.1 for tests and the demo: it checks
// and records each opening request, plays the script (resending from the
// index a JoinGame names), acknowledges requests, records every frame it
// receives, and misbehaves as each connection's FaultPlan says.
class BattleServer {
 public:
  explicit BattleServer(BattleServerOptions options);
  ~BattleServer();
  BattleServer(const BattleServer&) = delete;
  BattleServer& operator=(const BattleServer&) = delete;

  uint16_t Port() const;
  // "ws://127.0.0.1:<port>/" or "wss://..." with TLS.
  std::string Url() const;

  std::vector<RecordedHandshake> Handshakes() const;
  std::vector<RecordedRequest> Requests() const;
  // The line naming the scripted request and the one the client sent
  // instead, once a request differed from the script; empty otherwise.
  std::string Failure() const;
  // The match's end once its GameOver frame has been written to a client;
  // none before.
  std::optional<MatchEnd> End() const;
  // Requests refused under refuseUnscripted, in the order they came.
  std::vector<RecordedRequest> Refused() const;
  // Close codes the client sent, in the order the connections ended.
  std::vector<uint16_t> ClientCloseCodes() const;
  int32_t ConnectionCount() const;
  int32_t OpenConnections() const;

  // Waits (up to `timeout`) until `ready` holds; checked after every event.
  bool WaitFor(const std::function<bool(const BattleServer&)>& ready,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) const;

  // Sends one frame on every open connection.
  void Broadcast(const std::string& frame);
  // Drops every open connection at once (no closing handshake).
  void CutAll();
  // Stops accepting and closes everything (the destructor does too).
  void Stop();

  // Internal state, shared with the connections.
  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace battle_server
