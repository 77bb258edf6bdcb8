#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/link/BattleLink.h"
#include "battle/link/BattlePresentation.h"
#include "common/GameConstants.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {
class Behaviour;
class Engine;
class VirtualClock;
class InputScript;
}  // namespace engine

namespace Corvane {

class ClientStateBehaviour;

// The battle's dialogs and scenes in a run without a screen: a dialog the
// battle raises is kept as a line ("network error: ...", "server error: ...
// (reason)", "session conflict"), the outro and the way back to the hub
// note the outcome and the match the run ended with, and the battle's sound
// banks load and unload on the audio layer when it runs (a bank that does
// not load is a warning). Main thread only.
class HeadlessScenes final : public IBattleScenes {
 public:
  const std::vector<std::string>& Dialogs() const { return _dialogs; }
  bool GameEndedShown() const { return _gameEnded; }
  std::optional<GameConstants::GameOverState> Outro() const { return _outro; }
  // The match the way back to the hub carries; none before it is taken.
  const std::optional<std::string>& HubMatchId() const { return _hubMatchId; }

  void ShowSessionConflictDialog() override;
  void ShowNetworkError(std::string message) override;
  void ShowServerError(std::string text, std::string reason, bool returnToHub) override;
  void ShowGameEnded() override { _gameEnded = true; }
  void ActivateTurnOffDuringGameplay() override { _gameEnded = true; }
  void StartOutro(GameConstants::GameOverState outcome, std::string matchId) override;
  void StartHubScene(std::string matchId, std::optional<std::string> extraEventData) override;
  void StartHubSceneKickedOut(std::optional<std::string> extraEventData) override;
  void LoadSoundBank(std::string bank) override;
  void UnloadSoundBank(std::string bank) override;

 private:
  std::vector<std::string> _dialogs;
  bool _gameEnded = false;
  std::optional<GameConstants::GameOverState> _outro;
  std::optional<std::string> _hubMatchId;
};

// What a finished battle left: the outcome, the turn counter and, per
// player in the battle state's order, health, mana and the hand and board
// counts; with objects, also every battle object in living-id order: its
// kind, owner, definition and (for a card) its zone. Its JSON form is one
// line:
//   {"Outcome":"Won","GlobalTurnCount":5,"Players":[{"LivingID":1,"Health":20,
//    "Mana":4,"MaxMana":4,"Hand":3,"Board":1},...],
//    "Objects":[{"LivingID":101,"Kind":"ClientCard","Owner":1,
//    "Definition":"ember-bolt","Zone":"Hand"},...]}
// Without "Objects" the objects are not stated.
struct BattleSummary {
  struct Side {
    int32_t LivingID = 0;
    int32_t Health = 0;
    int32_t Mana = 0;
    int32_t MaxMana = 0;
    int32_t Hand = 0;
    int32_t Board = 0;
    bool operator==(const Side&) const = default;
  };
  struct Object {
    int32_t LivingID = 0;
    std::string Kind;   // the client kind, e.g. "ClientCard"
    int32_t Owner = 0;  // the owning player's living id; 0 without one
    std::string Definition;
    std::optional<std::string> Zone;  // a card's zone; absent for other kinds
    bool operator==(const Object&) const = default;
  };
  std::optional<GameConstants::GameOverState> Outcome;
  int32_t GlobalTurnCount = 0;
  std::vector<Side> Players;
  std::optional<std::vector<Object>> Objects;
  bool operator==(const BattleSummary&) const = default;

  // The battle as the hub holds it now.
  static BattleSummary Of(const ClientStateBehaviour& hub, bool withObjects = false);
  std::string ToJson() const;
  // std::runtime_error naming the member when the text is not a summary.
  static BattleSummary FromJson(const std::string& text);
};

// A battle played without a screen: an engine on a virtual clock stepped as
// fast as it goes, one battle hub, and the match entry of a new battle (or
// of a rejoin) against a battle server. The hub starts with the run's own
// dialogs and scenes (Scenes()) and no other view: the battle's composition
// (the client's views, a test's) sets them before the battle is entered, and each must outlive the battle
// (the hub's last calls reach them as the engine ends). The turn timers run on the virtual clock, so a local
// turn ends when its timer runs out. One at a time (it owns the current engine). Main thread only.
class HeadlessBattle {
 public:
  struct Options {
    std::string url;                            // the battle server; ws:// only in a development build
    std::string payload = "local-payload";      // the match's payload token
    float frameSeconds = 1.0f / 20.0f;          // virtual seconds per frame
    std::chrono::milliseconds deadline{60000};  // real time a run may take
    // Real time the server may take to send the match's first frame once the
    // battle is entered (RunHeadlessBattle's connect time-out).
    std::chrono::milliseconds answerDeadline{15000};
    // Real seconds a gap may outlast its resend before the match is joined again.
    double gapRejoinSeconds = BattleLinkSettings::kGapRejoinSeconds;
    // Pointer actions played through the input layer, one step before each
    // frame; its events are the ids of the battle messages as they are
    // handled (e.g. "after UserSelectRequest press Card_103").
    std::shared_ptr<engine::InputScript> input;
    // A player of the local side that plays by itself: `tick` once before
    // each frame; a run stops (as one past its deadline) once `stalled`
    // gives why it cannot go on.
    struct Player {
      std::function<void()> tick;
      std::function<std::string()> stalled;
    } player;
  };

  explicit HeadlessBattle(Options options);
  virtual ~HeadlessBattle();
  HeadlessBattle(const HeadlessBattle&) = delete;
  HeadlessBattle& operator=(const HeadlessBattle&) = delete;

  ClientStateBehaviour& Hub();
  // The run's dialogs and scenes, the hub's until a composition replaces them.
  const HeadlessScenes& Scenes() const { return _scenes; }
  // The hub shows its cards through `cards` (its other views stay); before
  // Enter or Rejoin. `cards` must outlive this battle.
  void ShowCardsThrough(ICardViews& cards);
  // The match entry of a new battle: join, everything before the coin toss,
  // then the pump.
  void Enter();
  // The match entry of a rejoin: a ReJoinGame handshake and the replay.
  void Rejoin();
  // The battle options' concede action.
  void Concede();
  // The outro's return to the menus: an empty scene takes the battle's place
  // and the battle's scene (every object the battle and its views made) is
  // unloaded; false when the unload does not complete by the deadline. From
  // here on only Frames(), Faults() and GameEnded() answer; Hub(),
  // Enter(), Rejoin(), Concede() and Summary() throw std::logic_error.
  bool Leave();
  bool Left() const { return _left; }

  // Steps frames until `done` holds or the real-time deadline passes.
  bool RunUntil(const std::function<bool()>& done);
  // Until the end-of-game flow has run.
  bool RunToGameOver();
  bool GameEnded() const { return _gameEnded; }
  int64_t Frames() const { return _frames; }

  // withObjects: also every battle object of the state.
  BattleSummary Summary(bool withObjects = false) const;
  // Exception and assertion lines logged since the start.
  const std::vector<std::string>& Faults() const { return _faults; }

 private:
  Options _options;
  // Before the engine: the hub's last calls reach it as the engine ends.
  HeadlessScenes _scenes;
  std::shared_ptr<engine::VirtualClock> _clock;
  std::unique_ptr<engine::Engine> _engine;
  engine::Ref<ClientStateBehaviour> _hub;
  engine::Ref<engine::Behaviour> _optionsDialog;
  // The scene every battle object is made in.
  engine::Scene _scene;
  bool _left = false;
  std::vector<std::string> _faults;
  bool _gameEnded = false;
  int64_t _frames = 0;
};

// corvane-client --battle URL: plays the battle at URL headless and prints
// its summary with its objects; 0 once the game is over, 1 when it does not end in time
// or when the server sends no frame within the answer deadline (a server that
// refuses the connection, or takes it and never answers: one line names it).
// CORVANE_BATTLE_DEADLINE and CORVANE_BATTLE_ANSWER_DEADLINE set the two
// deadlines in whole seconds; any other value than whole seconds above 0 is
// refused with a line naming it (2), an empty one leaves the deadline as it is.
// `compose` (when given) sets the battle's views up before it is entered.
// `inputScript` (when given) is the file of pointer actions the player's
// side plays; a malformed one is refused with its line (2), and each action
// it could not make is written to `err`. `player` (when given) plays the
// local side instead; a stall ends the run with 1 and its line.
int RunHeadlessBattle(const std::string& url, std::ostream& out, std::ostream& err,
                      const std::function<void(HeadlessBattle&)>& compose = {},
                      const std::string& inputScript = {},
                      const HeadlessBattle::Options::Player& player = {});

}  // namespace Corvane
