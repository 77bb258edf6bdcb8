#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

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
    Attack,
    Block,
    Pass
  };
  Kind kind = Kind::Pass;
  int32_t subject = 0;   // the card, pawn or artifact it moves (0: none)
  std::string target;    // the touch object it ends on ("" for a tap)
  std::string key;       // names the move in the log and the refusal memory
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
  // Mulligan shown and taking input: its cards, the selection, whether the
  // confirm is up.
  bool mulligan = false;
  std::vector<int32_t> mulliganCards;
  std::vector<int32_t> mulliganSelected;
  bool mulliganConfirm = false;
  std::vector<Card> hand;  // the local hand, in the state's order
  std::vector<int32_t> attackers;          // local pawns that may attack
  std::vector<std::pair<int32_t, int32_t>> blocks;  // (local pawn, attacker) it may block
  std::vector<int32_t> artifacts;          // local artifacts that may be activated
  bool heroPowerReady = false;
  // A server choice is pending for the local player, and its hand targets.
  bool choicePending = false;
  std::vector<int32_t> choiceTargets;
  bool passAvailable = false;
  // The touch objects that exist now (only these can be pressed).
  std::set<std::string> touchable;
};

// Lists the legal moves of a view, in a fixed order.
std::vector<PlayerMove> LegalMoves(const PlayerView& view);

// The moves the server refused or that changed nothing, per state: a state
// is named by the text `StateKey` gives it.
class RefusalMemory {
 public:
  static std::string StateKey(const PlayerView& view);
  void Refuse(const std::string& state, const std::string& move);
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
// move that the server refused, or that changed nothing, is remembered for
// that state and another is chosen; with none left it passes the turn, or
// when it cannot, it stalls and says what it waited for. Every move is one
// line on `log`. Main thread only; Tick once per frame, before the frame.
class ScriptedPlayer {
 public:
  // Frames a move may wait for the server's answer before it counts as
  // changing nothing, and frames with no move left before the player stalls.
  static constexpr int32_t kAnswerFrames = 60;
  static constexpr int32_t kStallFrames = 1200;

  ScriptedPlayer(uint64_t seed, std::ostream& log);
  ScriptedPlayer(const ScriptedPlayer&) = delete;
  ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

  void Tick();
  bool Stalled() const { return _stalled; }
  // What the player waits for (the battle, the server's answer, a move that
  // it may make); "" while it has a move to make.
  std::string WaitingFor() const { return _waitingFor; }
  int32_t MovesMade() const { return _moves; }

 private:
  struct Pointer {
    int32_t frame = 0;  // frames after the move began
    enum class Act { Press, Move, Release } act = Act::Press;
    std::string object;
    // Held until a new message arrives (or the answer frames run out).
    bool untilAnswer = false;
  };
  void Begin(const PlayerView& view, const PlayerMove& move);
  void Step(const PlayerView& view);
  void Say(const std::string& line);

  SplitMix64 _random;
  std::ostream& _log;
  RefusalMemory _memory;
  std::vector<Pointer> _gesture;
  std::size_t _next = 0;
  int32_t _gestureFrame = 0;
  std::optional<PlayerMove> _current;
  std::string _stateBefore;
  int32_t _messageBefore = -1;
  int32_t _waitFrames = 0;
  int32_t _idleFrames = 0;
  int32_t _moves = 0;
  bool _pressed = false;
  bool _stalled = false;
  std::string _waitingFor;
};

}  // namespace Corvane
