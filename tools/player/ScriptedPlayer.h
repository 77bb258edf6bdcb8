#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/ClientMain.h"

namespace Corvane {

// A seeded pseudo-random sequence that is the same on every platform
// (splitmix64).
class SplitMix64 {
 public:
  explicit SplitMix64(uint64_t seed) : _state(seed) {}
  uint64_t Next();
  // A whole number in [0, bound); 0 when bound is 0.
  uint64_t Below(uint64_t bound);

 private:
  uint64_t _state;
};

// One thing the local player may do now, as the client's own battle state
// says: what it is (`key`, e.g. "play 101 board") and the pointer actions that
// make it on the battle input's touch objects.
struct PlayerMove {
  enum class Kind {
    ToggleMulligan,
    ConfirmMulligan,
    PlayCard,
    ChooseCard,
    ActivateArtifact,
    HeroPower,
    // A summoning hero power's token dropped on one of the local pawns of a
    // full row: that pawn gives its place to the summoned one.
    Substitute,
    Attack,
    Block,
    // The defence's end with the blocks made so far (none: no block): the
    // pass button while the opponent attacks.
    NoBlock,
    Pass
  };
  Kind kind = Kind::Pass;
  int32_t subject = 0;  // the card, pawn or artifact it moves (0: none)
  std::string target;   // the touch object it ends on ("" for a tap)
  std::string key;      // names the move in the log and the refusal memory
  bool operator<(const PlayerMove& o) const { return key < o.key; }
};

// What the player reads of the battle each frame, in the terms of its moves.
struct PlayerView {
  bool battleFound = false;
  bool gameOver = false;
  bool localTurn = false;
  // The phase's name ("Main", "Defense", ...), "" before the first one.
  std::string phase;
  int32_t localPlayer = 0;
  int32_t remotePlayer = 0;
  int32_t mana = 0;
  // Messages handled so far (the hub's last stream index).
  int32_t lastMessage = -1;
  struct Card {
    int32_t id = 0;
    int32_t cost = 0;
    bool spell = false;
    // The objects a spell's play may be aimed at; empty: untargeted.
    std::vector<int32_t> targets;
  };
  // Mulligan shown and taking input: the cards that may be tapped, the
  // selection, whether the confirm is up.
  bool mulligan = false;
  std::vector<int32_t> mulliganCards;
  std::vector<int32_t> mulliganSelected;
  bool mulliganConfirm = false;
  std::vector<Card> hand;                           // the local hand, in the state's order
  std::vector<int32_t> attackers;                   // local pawns that may attack
  std::vector<int32_t> marked;                      // local pawns marked to attack
  std::vector<std::pair<int32_t, int32_t>> blocks;  // (local pawn, attacker) it may block
  std::vector<int32_t> artifacts;                   // local artifacts that may be activated
  bool heroPowerReady = false;
  // The hero power summons a creature: its token is dragged onto the row
  // (onto one of the local pawns when the row is full).
  bool heroPowerSummons = false;
  // The local pawn row holds as many pawns as it may (a summon substitutes).
  bool rowFull = false;
  std::vector<int32_t> localPawns;  // touchable local pawns, in row order
  // A server choice is pending for the local player, and its hand targets.
  bool choicePending = false;
  std::vector<int32_t> choiceTargets;
  // The pass button takes a pointer press now (a canvas reaches it).
  bool passAvailable = false;
  // The touch objects that exist now (only these can be pressed).
  std::set<std::string> touchable;
};

// Lists the legal moves of a view, in a fixed order.
std::vector<PlayerMove> LegalMoves(const PlayerView& view);

// The kind of move a player would name: "mulligan choice", "mulligan
// confirm", "play a card" (onto the board), "play on a target", "server
// choice", "artifact activation", "hero power", "substitution", "attack",
// "attack taken back", "block", "no block", "pass".
std::string MoveKindName(const PlayerMove& move);

// The move kinds of a player's battles: how often each was among the moves
// a move was chosen from (the open ones; the pass only when nothing else is
// open), and how often it was chosen.
struct MoveKindTally {
  std::map<std::string, int32_t> offered;
  std::map<std::string, int32_t> chosen;
};

// The moves the server refused or that changed nothing, per state: a state
// is named by the text `StateKey` gives it.
class RefusalMemory {
 public:
  static std::string StateKey(const PlayerView& view);
  void Refuse(const std::string& state, const std::string& move);
  void Forget(const std::string& state);
  bool Refused(const std::string& state, const std::string& move) const;
  // The moves of `moves` not refused in `state`.
  std::vector<PlayerMove> Open(const std::string& state, const std::vector<PlayerMove>& moves) const;
  std::size_t Size() const;

 private:
  std::map<std::string, std::set<std::string>> _refused;
};

// Plays the local player's side of the running battle by itself: each frame
// it reads the client's own battle state (the battle hub and the battle
// input, found through the scene), lists the legal moves, picks one with its
// seeded sequence and makes it as pointer actions through the engine's input
// layer; then it waits a bounded number of frames for the server's answer. A
// move that the server refused (its refusal came, or the request was not
// acknowledged), that changed nothing or that led back to a state a move was
// chosen in before is remembered for that state and another is chosen; the pass is taken only when nothing
// else is left (a defence's end without a block is chosen among the blocks), and a mulligan is confirmed only
// with the selection the server took last. With no move left (after a few rounds of trying the refused ones
// again) it waits for the battle to go on, and stalls after kStallFrames saying what it waited for. Every
// move is one line on `log`. Main thread only; Tick once per frame, before the frame.
class ScriptedPlayer {
 public:
  // Frames a move may wait for the server's acknowledgement (each paced to
  // kAnswerFrameMillis of real time, as the frames of a headless run cost
  // none), frames the stream must be quiet before a move is chosen or
  // judged, and frames with no move left and no message before the player
  // stalls.
  static constexpr int32_t kAnswerFrames = 40;
  static constexpr int32_t kAnswerFrameMillis = 6;
  static constexpr int32_t kSettleFrames = 10;
  static constexpr int32_t kStallFrames = 4000;
  // Rounds of forgetting a state's refusals before the state counts as
  // having no move left.
  static constexpr int32_t kRetryRounds = 3;

  ScriptedPlayer(uint64_t seed, std::ostream& log);
  ~ScriptedPlayer();
  ScriptedPlayer(const ScriptedPlayer&) = delete;
  ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

  void Tick();
  bool Stalled() const { return _stalled; }
  // What the player waits for (the battle, the server's answer, a move that
  // it may make); "" while it is making a move.
  std::string WaitingFor() const { return _waitingFor; }
  int32_t MovesMade() const { return _moves; }
  const MoveKindTally& Tally() const { return _tally; }

 private:
  struct Battle;
  void Judge(const PlayerView& view);
  void Choose(const PlayerView& view);
  void Stall(const std::string& why);

  SplitMix64 _random;
  std::ostream& _log;
  RefusalMemory _memory;
  std::unique_ptr<Battle> _battle;
  std::optional<PlayerMove> _current;
  std::string _stateBefore;
  // The states a move was chosen in, this battle.
  std::set<std::string> _visited;
  int32_t _messageAtStart = -1;
  int32_t _idleMessage = -1;
  int32_t _sentBefore = 0;
  std::size_t _refusalsBefore = 0;
  int32_t _waitFrames = 0;
  int32_t _idleFrames = 0;
  int32_t _moves = 0;
  std::map<std::string, int32_t> _rounds;
  // The mulligan selection the server took last.
  std::optional<std::vector<int32_t>> _mulliganHeld;
  bool _stalled = false;
  std::string _waitingFor = "the battle";
  MoveKindTally _tally;
};

// The client's --player: a ScriptedPlayer per battle run.
BattlePlayerFactory SeededBattlePlayers();

}  // namespace Corvane
