#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/ClientMain.h"
#include "common/GameConstants.h"

namespace engine {
class InputScript;
}

namespace Corvane {

class ClientStateBehaviour;

// Who plays the player's side of the road's battle. Made once the battle's
// hub is up with its views (board, hand, input rig), ticked once a frame
// before the frame until the game is over, and told the id of every battle
// message the hub handled. Main thread only.
class MainRoadBattlePlayer {
 public:
  virtual ~MainRoadBattlePlayer() = default;
  virtual void Tick() = 0;
  virtual void Notify(std::string_view messageId) { (void)messageId; }
  // The player can make no further move: the battle stage ends failed with
  // WaitingFor() as what it waited for.
  virtual bool Stalled() const { return false; }
  virtual std::string WaitingFor() const { return {}; }
  // Lines worth the player's knowing at the end (refused actions).
  virtual std::vector<std::string> Notes() const { return {}; }
};

// The written pointer actions of a file (engine/input/InputScript.h) as the
// battle's player.
std::unique_ptr<MainRoadBattlePlayer> MakeInputScriptPlayer(std::shared_ptr<engine::InputScript> script);

// A player made by the client's player factory (the seeded player of
// --player) as the battle's player: stalled once its stall text is not
// empty, which is then what it waited for.
std::unique_ptr<MainRoadBattlePlayer> MakeBattlePlayer(BattlePlayer player);

// One stage of the road as it went.
struct MainRoadStage {
  std::string name;
  bool reached = false;
  int64_t frames = 0;
  double ms = 0;           // wall time of the stage
  std::string detail;      // what the stage saw (e.g. "12 files downloaded")
  std::string waitingFor;  // when not reached: what it waited for
};

struct MainRoadWallet {
  int64_t gold = 0;
  int64_t gems = 0;
  bool operator==(const MainRoadWallet&) const = default;
};

// One quest as the client's quest model shows it.
struct MainRoadQuest {
  std::string name;
  int32_t progress = 0;
  int32_t target = 0;
  bool operator==(const MainRoadQuest&) const = default;
};

struct MainRoadReport {
  std::vector<MainRoadStage> stages;
  bool ok = false;
  double totalMs = 0;
  int64_t totalFrames = 0;
  std::optional<GameConstants::GameOverState> outcome;
  MainRoadWallet walletBefore;
  MainRoadWallet walletAfter;
  std::vector<MainRoadQuest> questsBefore;
  std::vector<MainRoadQuest> questsAfter;
  // The start's way in: content files it had to download (0: all cached)
  // and whether the login came from the saved session or made a new guest.
  int32_t downloads = 0;
  bool savedSession = false;
  bool newGuest = false;
  // From the road's start to the first frame the hub showed the main menu
  // (the load screen gone, the menu director's sequence under way), and to
  // the main menu being ready for play (the director done, the battle
  // button on). The first arrival plays the post-match sequence in between,
  // which pauses after its locker stage even when there is nothing to show.
  std::optional<double> menuShownMs;
  std::optional<double> menuReadyMs;
  // The menu tutorial as the road passed it: the notes it tapped on, by
  // text, and the gated main-menu controls in the order they unlocked (none
  // when the player had completed the tutorial before).
  std::vector<std::string> tutorialNotes;
  std::vector<std::string> tutorialUnlocks;
  // The new player's intro before the first tutorial battle: the narrator
  // line of each slide tapped through, in order ("" for a slide without one).
  std::vector<std::string> introLines;
  // The tutorial battle the tutorial led into, by its match type, and how
  // it ended (none when the tutorial had no battle to play).
  std::string tutorialBattle;
  std::optional<GameConstants::GameOverState> tutorialOutcome;
  // The outro's league bar as it filled: each fill's first and last value
  // (0 to 1), in order, and the gain text it showed; empty when no bar
  // filled (a lost match).
  std::vector<float> outroLeagueBar;
  std::string outroLeagueGain;

  const MainRoadStage* Stage(std::string_view name) const;
  // One line: stages, total time, outcome, wallet before -> after (and the
  // change), quests.
  std::string Summary() const;
  int ExitCode() const { return ok ? 0 : 1; }
};

// Plays the running client's main road as a player would, through the
// screens' own controls: the start-up and content download, the login
// scene (a guest when no saved session logs in; ClientScenes::GuestLogin
// must be on), the main menu with the player panel, the menu tutorial
// (passed through its own notes and the controls it points at, and the
// tutorial battle it leads into), hero and deck
// selection, play, the matchmaking dialog, the matched battle played by
// the battle player, the game over, the outro, the post-match rewards
// (each shown dialog acknowledged, each locker claimed) and the main menu
// again with the new wallet and quest progress.
//
// The road does not own the frame loop: Run calls `step` once per frame
// (the client's paced frame, a test's virtual frame) with the frame's
// length in seconds it asks for: 0 in the menus (the caller's own pace),
// battleFrameSeconds in the battle, whose written input counts frames. Each stage is bounded
// by frames and by wall time; a stage that does not come ends the road with
// what it waited for. Each stage writes one line to `out` with its time and
// the road one summary line. Start it before the start scene is loaded:
// it loads build scene 0 itself. Main thread only.
class MainRoad {
 public:
  struct Bound {
    int64_t frames = 0;
    std::chrono::milliseconds wall{0};
  };
  struct Options {
    // The running application, asked anew each time (a restart makes
    // another): the client's main or the test's harness gives it. Unset or
    // answering none: there is no application to play through.
    std::function<engine::Ref<CorvaneApp>()> application;
    // Makes the battle's player; unset: nobody plays (the stream's own
    // timers pass the turns).
    std::function<std::unique_ptr<MainRoadBattlePlayer>()> makePlayer;
    // Makes the player of the tutorial's battle (a battle scene entered with
    // a tutorial match type); unset: nobody plays it.
    std::function<std::unique_ptr<MainRoadBattlePlayer>()> makeTutorialPlayer;
    // The hero to pick on the hero screen; empty: the first owned hero shown.
    std::string heroId;
    // The bounds of every stage but the battle's, and of the battle.
    Bound stage{20000, std::chrono::seconds(30)};
    Bound battle{200000, std::chrono::seconds(120)};
    // The battle's frame length (its input scripts are written for 20
    // frames a second).
    float battleFrameSeconds = 1.0f / 20.0f;
    // The battle's views read the built content of this folder (cards,
    // board tuning, hero infos); empty: the engine's streaming assets.
    std::string streamingAssets;
    // Told each moment worth a picture, by name: every stage as it ends
    // (its name, reached or not), and every turn of the road's battles
    // ("battle turn 3", "tutorial battle turn 1") once kTurnPictureFrames
    // battle frames of it have passed (sooner when the next turn or the
    // game over comes first). A stage that ends with the screen faded out
    // (the fade into the battle, the outro's fade back to the hub) is drawn
    // as the player last saw it: as the fade began. Unset: none.
    PictureWriter picture;
  };
  // How long a battle turn is shown before its picture: two seconds of the
  // battle's frames, for the turn's cards and pawns to have arrived.
  static constexpr int32_t kTurnPictureFrames = 40;

  MainRoad(Options options, std::ostream& out);
  ~MainRoad();
  MainRoad(const MainRoad&) = delete;
  MainRoad& operator=(const MainRoad&) = delete;

  MainRoadReport Run(const std::function<void(float frameSeconds)>& step);
  // The same with a step that keeps its own frame length throughout.
  MainRoadReport Run(const std::function<void()>& step);

  // The stage names in road order.
  static const std::vector<std::string>& StageNames();

 private:
  struct State;
  void Frame();
  // Steps frames until done() holds (checked before each frame) within the
  // bound; writes the stage's line and records it. False when it did not come.
  bool Await(const std::string& name, const Bound& bound, const std::function<bool()>& done,
             const std::function<std::string()>& waitingFor, const std::function<void()>& eachFrame = {});
  // The menu tutorial from the main menu: each note tapped once it waits
  // for a tap, the control a pointer shows pressed, the hero screen left
  // when a step waits on the main menu, the tutorial battle a pressed
  // control leads into played by the tutorial's player up to its game over
  // and the hub back; done once the tutorial is complete
  // (or the gateway gives the player no script) and the standard main menu
  // is back (menuReady). A script that stops with an error fails the stage
  // with that error.
  bool Tutorial(const std::function<bool()>& menuReady);
  // The tutorial's battle while it is on: false until it is over and the
  // hub is back (a battle of another match type, or a player that stalls,
  // fails the stage).
  bool TutorialBattle();
  bool HeroAndDeck();
  // The battle scene is up: its hub gets the battle views and the player.
  void ComposeBattle();
  // The picture of the battle's turn, when one is due (or `now`: at the
  // game over).
  void TurnPicture(bool now);
  std::vector<MainRoadQuest> ReadQuests() const;
  engine::Ref<CorvaneApp> App() const { return _options.application ? _options.application() : nullptr; }

  Options _options;
  std::ostream& _out;
  std::unique_ptr<State> _state;
};

}  // namespace Corvane
