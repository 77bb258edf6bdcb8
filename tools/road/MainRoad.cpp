/*
 * Plays one whole player session through the client, from the first scene's load through login,
 * tutorial, a battle and its rewards back to the main menu, and reports on each stage. Run chains
 * the stages with &&, so the first one that fails skips the rest. Await repeats a stage's check
 * and advances the application by one Frame between checks, until the check passes, a failure is
 * set or the bound is used up. Frame calls the caller's step and composes a battle once its scene
 * is built. State carries what event handlers and earlier stages leave for later checks.
 */
#include "tools/road/MainRoad.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <thread>

#include <boost/describe/enum_to_string.hpp>

#include "app/AssetLoader.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/NetMessage.h"
#include "battle/scene/BattleHud.h"
#include "client/ClientBattleViews.h"
#include "client/ClientScenes.h"
#include "client/CorvaneApp.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/SceneRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/ActivateDisplayNameMenu.h"
#include "matchmaking/IntroMatchMakingDialog.h"
#include "matchmaking/Matchmaker.h"
#include "matchmaking/MatchmakingOutcome.h"
#include "net/UserData.h"
#include "progression/leagues/OutroLeagueProgress.h"
#include "progression/quests/QuestViewModel.h"
#include "rewards/PostMatchRewards.h"
#include "rewards/RewardsDialog.h"
#include "rewards/RewardsFlow.h"
#include "tutorial/FeatureControl.h"
#include "tutorial/MetaNue.h"
#include "tutorial/MetaNueStep.h"
#include "tutorial/MetaNueView.h"
#include "tutorial/TutorialEntryPoints.h"
#include "ui/DialogStack.h"
#include "ui/MainMenuDirector.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/PlayerData.h"
#include "ui/StandardDialogs.h"
#include "ui/WayriderSelectionScreen_Portrait.h"

namespace Corvane {
namespace {

using Clock = std::chrono::steady_clock;

// Plays a battle from an input script. Notify passes on the names of the hub's messages, and the
// refusals the script collected become the notes printed at the end of the run. Stalled is not
// overridden here, so the base class decides it.
class InputScriptPlayer final : public MainRoadBattlePlayer {
 public:
  explicit InputScriptPlayer(std::shared_ptr<engine::InputScript> script) : _script(std::move(script)) {}
  void Tick() override { _script->Advance(engine::InputDriver::Main()); }
  void Notify(std::string_view messageId) override { _script->Notify(messageId); }
  std::vector<std::string> Notes() const override { return _script->Refusals(); }

 private:
  std::shared_ptr<engine::InputScript> _script;
};

// Adapts a BattlePlayer's optional functions to the interface; an empty tick does nothing and an
// empty stalled function means the player never stalls.
class FactoryPlayer final : public MainRoadBattlePlayer {
 public:
  explicit FactoryPlayer(BattlePlayer player) : _player(std::move(player)) {}
  void Tick() override {
    if (_player.tick) _player.tick();
  }
  // Stalling is derived from the text: any non-empty reason counts. A check that first asks
  // Stalled and then WaitingFor therefore calls the player's function twice, so that function must
  // bear repeated calls.
  bool Stalled() const override { return !WaitingFor().empty(); }
  std::string WaitingFor() const override { return _player.stalled ? _player.stalled() : std::string(); }

 private:
  BattlePlayer _player;
};

// What the road does as the player, in the log.
void Said(const std::string& what) { Tolvar::Log::Info("Road", "The road " + what); }

// The fills of the outro's league bar: "0.10 to 1.00, then 0.00 to 0.07".
std::string LeagueBarText(const std::vector<float>& bar) {
  std::string out;
  char buf[48];
  // The values are pairs of start and end, hence the step of two; a last value without a partner
  // is left out.
  for (std::size_t i = 0; i + 1 < bar.size(); i += 2) {
    // A piece such as ", then 0.00 to 0.07" takes 20 bytes with its terminator; snprintf would cut
    // a longer one at the buffer's 48.
    std::snprintf(buf, sizeof buf, "%s%.2f to %.2f", i == 0 ? "" : ", then ", bar[i], bar[i + 1]);
    out += buf;
  }
  return out;
}

bool SceneLoaded(const char* name) {
  const engine::Scene scene = engine::SceneManager::GetSceneByName(name);
  return scene.isLoaded();
}

bool MatchDialogOpen(const engine::Ref<CorvaneApp>& app) {
  // The checks run from the first frame on, when the application or its dialog stack may not exist
  // yet; that counts as no dialog.
  if (!app || !app->DialogStack) return false;
  for (const engine::Ref<Tolvar::DialogStack::Dialog>& dialog : app->DialogStack->Dialogs())
    if (dialog && dynamic_cast<const IntroMatchMakingDialog*>(dialog.get()) && dialog->IsOpen()) return true;
  return false;
}

// The screen is covered from this much of the full-screen fader on: a
// picture then shows the fade, not the stage.
constexpr float kCoveredFade = 0.5f;

float ScreenFadeAlpha(const engine::Ref<CorvaneApp>& app) {
  // Without an application or a dialog stack the fade reads 0, so Await treats the screen as
  // uncovered during the start.
  return app && app->DialogStack ? app->DialogStack->ScreenFadeAlpha() : 0.0f;
}

std::string Millis(double ms) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  // Fixed notation with no decimals rounds to whole milliseconds: 1234.6 becomes "1235".
  s.precision(0);
  s << ms;
  return s.str();
}

std::string WalletText(const MainRoadWallet& w) {
  return std::to_string(w.gold) + " gold " + std::to_string(w.gems) + " gems";
}

// Zero gets a plus sign too, giving "+0"; a negative number brings its own minus sign from
// to_string.
std::string SignedText(int64_t n) { return (n >= 0 ? "+" : "") + std::to_string(n); }

std::string QuestsText(const std::vector<MainRoadQuest>& quests) {
  // An empty list gets a word of its own, so the summary's "before -> after" never has a blank
  // side.
  if (quests.empty()) return "none";
  std::string out;
  for (const MainRoadQuest& q : quests) {
    if (!out.empty()) out += ", ";
    out += q.name + " " + std::to_string(q.progress) + "/" + std::to_string(q.target);
  }
  return out;
}

}  // namespace

std::unique_ptr<MainRoadBattlePlayer> MakeInputScriptPlayer(std::shared_ptr<engine::InputScript> script) {
  return std::make_unique<InputScriptPlayer>(std::move(script));
}

std::unique_ptr<MainRoadBattlePlayer> MakeBattlePlayer(BattlePlayer player) {
  return std::make_unique<FactoryPlayer>(std::move(player));
}

// Finds a stage by its name. A stage that was skipped after an earlier failure is not in the list,
// so null means it never ran. The pointer leads into the report's own vector and is good only
// while that report lives and its stages are unchanged.
const MainRoadStage* MainRoadReport::Stage(std::string_view name) const {
  for (const MainRoadStage& s : stages)
    if (s.name == name) return &s;
  return nullptr;
}

// Builds the closing line. The total comes from StageNames and not from the stages recorded,
// because a failure leaves the later ones out: a run that fails in "play" has six recorded stages
// and shows 5/12.
std::string MainRoadReport::Summary() const {
  std::size_t reached = 0;
  for (const MainRoadStage& s : stages) reached += s.reached ? 1 : 0;
  std::string line = "road: " + std::string(ok ? "done" : "FAILED") + ", " + std::to_string(reached) + "/" +
                     std::to_string(MainRoad::StageNames().size()) + " stages in " + Millis(totalMs) +
                     " ms (" + std::to_string(totalFrames) + " frames), outcome " +
                     (outcome ? boost::describe::enum_to_string(*outcome, "?") : "none") + ", wallet " +
                     WalletText(walletBefore) + " -> " + WalletText(walletAfter) + " (" +
                     SignedText(walletAfter.gold - walletBefore.gold) + " gold " +
                     SignedText(walletAfter.gems - walletBefore.gems) + " gems), quests " +
                     QuestsText(questsBefore) + " -> " + QuestsText(questsAfter);
  return line;
}

// The stages in the order Run goes through them. These names repeat the ones passed to Await, and
// Summary uses the length as its total, so a stage added to the run needs its name here as well.
const std::vector<std::string>& MainRoad::StageNames() {
  static const std::vector<std::string> names{"start-up",      "login", "main menu",   "tutorial",
                                              "hero and deck", "play",  "matchmaking", "battle",
                                              "game over",     "outro", "rewards",     "main menu again"};
  return names;
}

// What the road keeps between stages: its report, the lines it heard from
// the log, the last player record shown, and the battle's views and player.
struct MainRoad::State {
  MainRoadReport report;
  // The caller's function that advances the application by one frame; it is set at the beginning
  // of Run, before any Frame.
  std::function<void(float)> step;
  bool inBattle = false;  // from the battle scene's build to the game over
  Clock::time_point start;
  int64_t frames = 0;
  std::vector<std::string> authLines;
  std::optional<UserData> shown;  // the player panel's last record
  // Counts the records received, so the login stage can tell that one has arrived.
  int32_t recordsShown = 0;
  engine::EventToken shownToken;
  ClientBattleViews* views = nullptr;  // the match entry's, else ownViews
  std::unique_ptr<ClientBattleViews> ownViews;
  std::ostringstream viewProblems;
  // The current battle's hub. Empty means no battle is composed, which is also what lets Frame
  // compose the next one.
  engine::Ref<ClientStateBehaviour> hub;
  std::unique_ptr<MainRoadBattlePlayer> player;
  bool gameEnded = false;
  std::string detail;  // what the running stage saw, for its line
  // The quest request in progress or finished. Resetting it is what makes the last stage ask for
  // the quests again.
  MetaViewModel::RequestPtr<Mirelle::Quest::PlayerQuestResponse> questRead;
  std::string deckId;
  // Once set it stays set: Await then ends the running stage as failed, even if its check returned
  // true.
  std::string failure;  // set while a stage runs: it cannot come
  // Raised when the battle scene is loaded and lowered by ComposeBattle, so each scene gets one
  // attempt at composition.
  bool battleBuilt = false;
  bool tutorialBattle = false;                  // the battle composed is the tutorial's
  std::vector<std::string> tutorialInputNotes;  // its player's, told at the end
  // After play: whether the matchmaking dialog was up at the end of a frame.
  bool watchMatchDialog = false;
  bool matchDialogSeen = false;  // the battle scene was built in the last frame
  // The battle turn whose picture is due, and the battle frames until then.
  int32_t turnSeen = 0;
  // Holds a turn number from the frame that first saw the turn until its picture is drawn.
  std::optional<int32_t> turnPending;
  int32_t turnFrames = 0;
};

// Sets a static member that the match entry reads when it makes its views, and the destructor
// clears it again. Two roads alive at once would overwrite each other's content path.
MainRoad::MainRoad(Options options, std::ostream& out)
    : _options(std::move(options)), _out(out), _state(std::make_unique<State>()) {
  // The match entry's views read the road's content.
  Matchmaker::BattleContent = _options.streamingAssets;
}

MainRoad::~MainRoad() {
  Matchmaker::BattleContent.clear();
  // The handlers registered in Run and ComposeBattle capture this object, so each must be gone
  // before the state is destroyed. The log callback is found by its owner; the function given here
  // is empty.
  Tolvar::Log::DeRegisterCallback(Tolvar::Log::LogCallback(this, {}));
  PlayerData::OnReceivedUserData.Remove(_state->shownToken);
  engine::SceneManager::sceneLoaded().RemoveAll(this);
  if (_state->hub) {
    _state->hub->OnMessageReceived.RemoveAll(this);
    _state->hub->GameEnded.RemoveAll(this);
  }
}

// Draws one picture per battle turn, some frames after the turn began. A new turn first flushes
// the picture still due for the previous one, then starts its own count. With now set, as when the
// game has just ended, a picture that is due is drawn without waiting.
void MainRoad::TurnPicture(bool now) {
  State& st = *_state;
  if (!_options.picture) return;
  // After the end of the game the turn is held at the last one seen, so no new turn can start and
  // only a pending picture is left to draw.
  const int32_t turn = st.hub && !st.gameEnded ? st.hub->NetState().GlobalTurnCount : st.turnSeen;
  const auto draw = [&] {
    _options.picture.draw(std::string(st.tutorialBattle ? "tutorial battle" : "battle") + " turn " +
                          std::to_string(*st.turnPending));
    st.turnPending.reset();
  };
  if (turn != st.turnSeen) {
    // The last turn's picture is due at the latest now.
    if (st.turnPending) draw();
    st.turnSeen = turn;
    // Turn 0, before the first turn, is noted but gets no picture.
    if (turn > 0) {
      st.turnPending = turn;
      st.turnFrames = 0;
    }
    return;
  }
  // The frame that discovered the turn returned above with the count at 0, so the picture comes
  // exactly kTurnPictureFrames battle frames later, unless the next turn or the game's end comes
  // first.
  if (st.turnPending && (now || ++st.turnFrames >= kTurnPictureFrames)) draw();
}

// Advances the application by one frame and does the road's own work around it. The player acts
// before the step, so that its input is in place for the frame; pictures, the dialog watch and the
// battle's composition follow and see the frame's result.
void MainRoad::Frame() {
  State& st = *_state;
  if (st.player && st.hub && !st.gameEnded) st.player->Tick();
  // Taken before the step because the GameEnded handler clears inBattle during it. Read
  // afterwards, the flag would make the battle's last frame skip its picture.
  const bool battleFrame = st.inBattle;
  // Battle frames get a fixed length from the options; elsewhere the step receives 0.
  st.step(st.inBattle ? _options.battleFrameSeconds : 0.0f);
  ++st.frames;
  if (battleFrame && st.hub) TurnPicture(st.gameEnded);
  // Looked for after every frame once play was pressed, and kept once seen, so a dialog that
  // closes again before the stage's next check still counts.
  if (st.watchMatchDialog && !st.matchDialogSeen) st.matchDialogSeen = MatchDialogOpen(App());
  // The battle scene's entry sets the hub's views when it starts, in the
  // frame the scene was built: the battle's own views come after it.
  if (st.battleBuilt && !st.hub) ComposeBattle();
}

// Runs one stage. The check comes before the first frame, so a stage whose condition already holds
// takes 0 frames. It ends on success, on a failure set by the check, on an exception from it, or
// at whichever bound comes first, frames or wall time. The result is printed and recorded either
// way, and waitingFor is asked only when the stage was not reached.
bool MainRoad::Await(const std::string& name, const Bound& bound, const std::function<bool()>& done,
                     const std::function<std::string()>& waitingFor, const std::function<void()>& eachFrame) {
  State& st = *_state;
  MainRoadStage stage;
  stage.name = name;
  st.detail.clear();
  const Clock::time_point begin = Clock::now();
  const int64_t firstFrame = st.frames;
  const Clock::time_point deadline = begin + bound.wall;
  bool reached = false;
  std::string failure;
  // The screen as the stage's last fade to black began.
  bool kept = false;
  float fade = ScreenFadeAlpha(App());
  for (;;) {
    try {
      // An exception from the check becomes a failed stage with its text, so the run still ends
      // with a full report.
      reached = done();
    } catch (const std::exception& e) {
      failure = std::string("the stage's check failed: ") + e.what();
      break;
    }
    if (reached || !st.failure.empty()) break;
    // Tested after the check, so the state left by the last allowed frame is still judged: a bound
    // of 1 frame gives two checks.
    if (st.frames - firstFrame >= bound.frames || Clock::now() >= deadline) break;
    // Runs before the frame, so what it does, such as clicking a dialog, takes effect in that
    // frame.
    if (eachFrame) eachFrame();
    Frame();
    const float now = ScreenFadeAlpha(App());
    // True only on the frame where the fade leaves 0. A later fade in the same stage keeps a new
    // picture in place of claiming the first one; a fade already under way when the stage began
    // keeps none.
    if (_options.picture.keep && now > 0.0f && fade <= 0.0f) {
      _options.picture.keep();
      kept = true;
    }
    fade = now;
  }
  stage.frames = st.frames - firstFrame;
  stage.ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  // All three must hold: a check may set a failure and still return true, and that does not count
  // as reached.
  stage.reached = reached && st.failure.empty() && failure.empty();
  stage.detail = st.detail;
  if (!stage.reached) {
    // A failure set by the stage says more than a used-up bound, so it is preferred.
    if (!st.failure.empty()) failure = st.failure;
    if (failure.empty())
      failure = "did not come within " + std::to_string(bound.frames) + " frames and " +
                std::to_string(bound.wall.count()) + " ms";
    stage.waitingFor = failure + "; waited for " + waitingFor();
  }
  _out << "road: " << name << " " << Millis(stage.ms) << " ms, " << stage.frames << " frames";
  if (stage.reached) {
    if (!stage.detail.empty()) _out << ": " << stage.detail;
  } else {
    _out << ": FAILED, " << stage.waitingFor;
  }
  _out << std::endl;
  st.report.stages.push_back(std::move(stage));
  if (_options.picture) {
    // The kept picture is used only if the screen is still covered now; once the fade has cleared
    // to below one half, the live screen shows the stage.
    if (kept && _options.picture.drawKept && ScreenFadeAlpha(App()) >= kCoveredFade)
      _options.picture.drawKept(name);
    else
      _options.picture.draw(name);
  }
  return st.report.stages.back().reached;
}

// Connects the road to a battle whose scene has just been built: finds the hub, settles which
// views show it, subscribes to its events and makes the player. It takes the first root object
// with a hub. Frame calls it after the step, by which time the scene's own match entry has
// started.
void MainRoad::ComposeBattle() {
  State& st = *_state;
  // Lowered before anything can return, so a scene without a hub is not searched again on every
  // frame.
  st.battleBuilt = false;
  if (!SceneLoaded(ClientScenes::BattleScene)) return;
  const engine::Scene scene = engine::SceneManager::GetSceneByName(ClientScenes::BattleScene);
  for (const engine::Ref<engine::GameObject>& root : scene.GetRootGameObjects()) {
    const engine::Ref<ClientStateBehaviour> hub = root->GetComponentInChildren<ClientStateBehaviour>(true);
    if (!hub) continue;
    st.hub = hub;
    // The views' objects belong to the battle: made in its scene, they go
    // with it.
    engine::SceneManager::SetActiveScene(scene);
    // The battle shows itself as in the client's battle run: the views
    // exist before the hub handles its first message.
    // A battle of the tutorial plays in its tutorial mode: the lessons
    // limit the input.
    const std::optional<SharedConstants::MatchType> tutorialMode = Matchmaker::TutorialModeOfTheIntent();
    // The match entry shows the battle through the client's views as the
    // scene starts; a battle scene without one gets the road's.
    engine::Ref<Matchmaker> entry;
    for (const engine::Ref<engine::GameObject>& other : scene.GetRootGameObjects())
      if (!entry) entry = other->GetComponentInChildren<Matchmaker>(true);
    // Views taken from the entry are only borrowed; the state owns just those it makes itself in
    // ownViews.
    st.views = entry ? entry->BattleViews() : nullptr;
    if (!st.views) {
      st.ownViews = std::make_unique<ClientBattleViews>(_options.streamingAssets.empty()
                                                            ? engine::Application::streamingAssetsPath()
                                                            : _options.streamingAssets,
                                                        st.viewProblems, tutorialMode);
      st.views = st.ownViews.get();
      // Views that join after the first message have missed it, so this is noted for the end of
      // the run.
      if (hub->LastMessageReceived() >= 0)
        st.viewProblems << "road: the battle's views came after its first message\n";
      // Only the road's own views are attached here; the entry has already connected its views to
      // the hub.
      st.views->ShowOn(*hub);
    }
    hub->GameEnded.Add(this, [this] {
      _state->gameEnded = true;
      _state->inBattle = false;
    });
    // The player hears each message by name as the hub receives it, which lets a script wait for a
    // certain message.
    hub->OnMessageReceived.Add(this, [this](const NetMessage& message) {
      if (_state->player) _state->player->Notify(NetMessage::IdName(message.ID));
    });
    st.tutorialBattle = tutorialMode.has_value();
    if (tutorialMode) st.report.tutorialBattle = boost::describe::enum_to_string(*tutorialMode, "?");
    // Without a factory for this kind of battle no player is made, and the battle runs with no
    // input from the road.
    const auto& make = tutorialMode ? _options.makeTutorialPlayer : _options.makePlayer;
    if (make) st.player = make();
    return;
  }
}

// Turns the finished quest request into a list. A request that is missing, still running or
// faulted gives an empty list, the same as a player without quests.
std::vector<MainRoadQuest> MainRoad::ReadQuests() const {
  std::vector<MainRoadQuest> out;
  const auto& read = _state->questRead;
  if (!read || read->IsExecuting || read->IsFaulted()) return out;
  for (const Mirelle::Quest::PlayerQuest& q : read->Result().PlayerQuests) {
    // Quests already claimed or discarded are left out, so one that is claimed during the run
    // disappears from the later list.
    if (q.Claimed || q.Discarded) continue;
    out.push_back({q.Name, q.Progress, q.Target});
  }
  // Sorted by name, so the lists from before and after the battle can be compared side by side.
  std::sort(out.begin(), out.end(),
            [](const MainRoadQuest& a, const MainRoadQuest& b) { return a.name < b.name; });
  return out;
}

// Plays the menu tutorial to its end, or passes at once when it is complete or none is due. Each
// check looks at the tutorial afresh and performs at most the next action: battle, intro slide,
// note or pointed button. What was tapped or pressed last is remembered, because the same step is
// seen again on many frames.
bool MainRoad::Tutorial(const std::function<bool()>& menuReady) {
  State& st = *_state;
  using StepType = MetaNueStep::StepType;
  using Ctx = SharedConstants::MenuContext;
  const auto nue = [this] {
    const engine::Ref<CorvaneApp> app = App();
    return app ? app->MetaNue : engine::Ref<MetaNue>();
  };
  // The gated controls still locked when the tutorial began, by name.
  std::vector<std::pair<std::string, engine::Ref<engine::Selectable>>> locked;
  bool looked = false;
  std::string tapped;  // the note last tapped: its script and step
  engine::Ref<engine::Button> pressed;
  bool left = false;
  int32_t introTapped = -1;  // the intro's slide last tapped
  // The stage holds the tutorial's battle too.
  const Bound bound{_options.stage.frames + _options.battle.frames,
                    _options.stage.wall + _options.battle.wall};
  return Await(
      "tutorial", bound,
      [&] {
        // Together these cover the battle without a gap: inBattle holds from the scene's load, the
        // hub from its composition, and tutorialBattle until TutorialBattle resets it back on the
        // hub scene. Otherwise the menu code below would run in the middle of a battle.
        if (st.tutorialBattle || st.hub || st.inBattle || SceneLoaded(ClientScenes::BattleScene)) {
          if (!TutorialBattle()) return false;
          // Its hub again: the gated controls are the new menu's.
          looked = false;
          locked.clear();
          pressed = {};
        }
        // The intro before the first tutorial battle: each slide tapped once,
        // as a player taps through it, until it leaves for the battle.
        if (const engine::Ref<NueIntro> intro = engine::SceneRegistry<NueIntro>::First()) {
          // Tapped once per slide, and not while the intro is still loading. The index starts at
          // 0, so index 0 is logged as slide 1.
          if (!intro->LoadingNue() && intro->SlideIndex() != introTapped) {
            introTapped = intro->SlideIndex();
            const std::string line = intro->ShownLine();
            Said("taps the intro's slide " + std::to_string(introTapped + 1) +
                 (line.empty() ? std::string() : ": " + line));
            st.report.introLines.push_back(line);
            intro->OnTap();
          }
          return false;
        }
        const engine::Ref<MetaNue> tutorial = nue();
        if (!tutorial) {
          st.failure = "the application has no menu tutorial";
          return false;
        }
        if (!tutorial->LastError().empty()) {
          st.failure = tutorial->LastError();
          return false;
        }
        // The locked controls are noted once per menu, before any is unlocked. A control that
        // could be used from the start is never listed, and so is not reported as an unlock.
        if (!looked) {
          looked = true;
          if (const engine::Ref<FeatureControl> gates = engine::FindObjectOfType<FeatureControl>())
            for (const FeatureControlButtonLock& lock : gates->ButtonLocks)
              if (lock.Target && !lock.Target->interactable())
                locked.emplace_back(lock.Target->gameObject().name(), lock.Target);
        }
        for (auto it = locked.begin(); it != locked.end();) {
          // Each control leaves the list when it becomes usable, so it is reported once, in the
          // order the unlocks were seen. Those that open in the same frame keep the order of
          // ButtonLocks.
          if (it->second && it->second->interactable()) {
            st.report.tutorialUnlocks.push_back(it->first);
            it = locked.erase(it);
          } else {
            ++it;
          }
        }
        // A player without the completion tag whom the gateway gives no
        // script has nothing to pass either.
        const bool complete = tutorial->HasCompletedNue();
        // The descriptor must have arrived first: before that, the lack of a valid script only
        // means that the answer is still outstanding.
        const bool noneDue = tutorial->InitialDescriptor().has_value() && !tutorial->HasValidScript();
        // The tag alone is not enough; while the tutorial is still active its last steps have to
        // be played out.
        if ((complete || noneDue) && !tutorial->Active()) {
          if (!menuReady()) return false;
          const auto list = [](const std::vector<std::string>& v) {
            std::string out;
            for (const std::string& s : v) out += (out.empty() ? "" : ", ") + s;
            return out;
          };
          st.detail = st.report.tutorialNotes.empty()
                          ? (complete ? "complete before this start" : "no tutorial script is due")
                          : std::to_string(st.report.tutorialNotes.size()) +
                                " notes tapped, unlocked in order: " + list(st.report.tutorialUnlocks);
          if (!st.report.introLines.empty())
            st.detail += ", intro of " + std::to_string(st.report.introLines.size()) + " slides tapped";
          if (st.report.tutorialOutcome)
            st.detail += ", tutorial battle " + st.report.tutorialBattle + " " +
                         boost::describe::enum_to_string(*st.report.tutorialOutcome, "?");
          return true;
        }
        const MetaNueStep* step = tutorial->Step();
        if (!step) return false;
        const engine::Ref<MetaNueView> view = engine::SceneRegistry<MetaNueView>::First();
        // The next step belongs to the main menu while the player is still on the hero screen, so
        // nothing would advance without going back. This is done once in the stage.
        if (step->Context == Ctx::Main && tutorial->Context() == Ctx::WayriderSelect && !left) {
          if (const auto screen = engine::SceneRegistry<WayriderSelectionScreen_Portrait>::First()) {
            left = true;
            Said("leaves the hero screen for the tutorial's next step");
            screen->OnBackButtonPressed();
          }
        }
        if (step->Type == StepType::Note) {
          // A tap before the note's delay does nothing: tapped every frame.
          const std::string key = step->NueId + "/" + std::to_string(step->Step);
          if (view && key != tapped) {
            const int32_t before = tutorial->ScriptIndex();
            view->TapToContinue();
            // The tap counts only if the script moved on. Until then the key stays unset, and the
            // next frame taps again.
            if (tutorial->ScriptIndex() != before) {
              tapped = key;
              Said("taps the tutorial's note " + step->Text.value_or(""));
              st.report.tutorialNotes.push_back(step->Text.value_or(""));
            }
          }
          return false;
        }
        if (step->Type == StepType::Pointer) {
          const engine::Ref<engine::Transform> at = tutorial->GetPointerLocationTransform(step->Pointer);
          // The button has to sit on the very object pointed at; a pointer at anything else
          // presses nothing, and the stage waits.
          const engine::Ref<engine::Button> button =
              at ? at->gameObject().GetComponent<engine::Button>() : engine::Ref<engine::Button>();
          // A pointer step can stay up for several frames after the press; comparing with the last
          // button keeps it from being pressed on each of them.
          if (button && button != pressed && button->interactable()) {
            pressed = button;
            Said("presses " + button->gameObject().name() + ", where the tutorial points");
            button->Press();
          }
        }
        return false;
      },
      [&] {
        const engine::Ref<MetaNue> tutorial = nue();
        const MetaNueStep* step = tutorial ? tutorial->Step() : nullptr;
        if (!step) return std::string("the tutorial to complete and the standard main menu");
        return "the tutorial's step " + std::to_string(tutorial->ScriptIndex()) + " of " + step->NueId +
               " (" + boost::describe::enum_to_string(step->Type, "?") + " in " +
               boost::describe::enum_to_string(step->Context, "?") + ", the player in " +
               boost::describe::enum_to_string(tutorial->Context(), "?") + ")";
      });
}

// Follows a tutorial battle from its scene's build until the menu is back. It returns true once,
// after clearing the battle's state, and false while the battle runs or when it has set a failure.
// Tutorial calls it on every check for as long as there is any sign of a battle.
bool MainRoad::TutorialBattle() {
  State& st = *_state;
  if (!st.tutorialBattle) {
    // Until the battle scene's hub is composed.
    if (st.hub) st.failure = "a battle that is not the tutorial's began during the tutorial";
    return false;
  }
  if (st.hub) {
    // A stalled player would otherwise be noticed only when the stage's long bound ran out.
    if (st.player && st.player->Stalled()) {
      st.failure = "the tutorial battle's player stalled waiting for " + st.player->WaitingFor();
      return false;
    }
    // The hub may be destroyed with its scene, so the outcome is copied into the report as soon as
    // it exists. The first one is kept.
    if (!st.report.tutorialOutcome && st.hub->Outcome()) {
      st.report.tutorialOutcome = st.hub->Outcome();
      Said(std::string("ends the tutorial battle: ") +
           boost::describe::enum_to_string(*st.hub->Outcome(), "?"));
    }
  } else if (!st.gameEnded) {
    // The hub's reference is empty although the battle was composed. That is expected only after
    // the game's end, when the scene is unloaded.
    st.failure = "the tutorial battle's hub went away before its game was over";
    return false;
  }
  // The end of the game is not enough: the battle scene must be gone, and the menu scene loaded
  // with its director, before the state may be cleared.
  if (!st.gameEnded || SceneLoaded(ClientScenes::BattleScene) || !SceneLoaded(ClientScenes::HUD) ||
      !DynamicRef<>::FindByType<MainMenuDirector>())
    return false;
  // Back on the hub: the next battle is composed afresh.
  if (st.player)
    for (const std::string& note : st.player->Notes()) st.tutorialInputNotes.push_back(note);
  if (st.hub) {
    // The handlers are removed before the reference is dropped; afterwards the destructor could no
    // longer reach this hub.
    st.hub->OnMessageReceived.RemoveAll(this);
    st.hub->GameEnded.RemoveAll(this);
  }
  st.hub = {};
  st.player.reset();
  st.gameEnded = false;
  st.tutorialBattle = false;
  // Back to 0, so that turn 1 of the next battle differs from the turn last seen, even if this
  // battle also ended on turn 1.
  st.turnSeen = 0;
  st.turnPending.reset();
  return true;
}

// Picks a hero and a valid deck on the hero screen, then returns to the menu. The check is a small
// state machine that moves on by at most one step per call, with a frame in between, so each press
// is processed before its effect is looked for.
bool MainRoad::HeroAndDeck() {
  State& st = *_state;
  engine::Ref<WayriderSelectionScreen_Portrait> screen;
  int refreshes = 0;
  std::string hero;
  enum class Step { Enter, Hero, Deck, Leave } at = Step::Enter;
  auto menu = [] { return DynamicRef<>::FindByType<MainMenuDirector>(); };
  if (const engine::Ref<MainMenuDirector> director = menu()) {
    Said("enters the hero screen");
    // Called once, ahead of the stage; the check then waits for the menu to report the new state.
    director->EnterWayriderSelect();
  }
  return Await(
      "hero and deck", _options.stage,
      [&] {
        const engine::Ref<MainMenuDirector> director = menu();
        if (!director) return false;
        switch (at) {
          case Step::Enter: {
            if (director->CurrentMenuUiState() != MenuUiState::WayriderSelect) return false;
            screen = engine::SceneRegistry<WayriderSelectionScreen_Portrait>::First();
            // The list of heroes can be relied on only after the screen has refreshed at least
            // once.
            if (!screen || screen->RefreshesCompleted() == 0 || screen->ShownWayriderIds().empty())
              return false;
            const std::vector<std::string>& shown = screen->ShownWayriderIds();
            if (!_options.heroId.empty()) {
              if (std::find(shown.begin(), shown.end(), _options.heroId) == shown.end()) {
                st.failure = "the hero screen does not show the hero '" + _options.heroId + "'";
                return false;
              }
              hero = _options.heroId;
            } else {
              // With no hero asked for, the one in view is kept, or the first shown if none is.
              hero = screen->CurrentWayrider() ? screen->CurrentWayrider()->WayriderId : shown.front();
            }
            // Read before the press, so that a refresh caused by it shows as a higher count: from
            // 1, the next step waits for 2.
            refreshes = screen->RefreshesCompleted();
            Said("presses the hero " + hero);
            screen->SelectWayrider(hero);
            at = Step::Hero;
            return false;
          }
          case Step::Hero: {
            if (!screen) return false;
            const auto& current = screen->CurrentWayrider();
            if (!current || current->WayriderId != hero || screen->RefreshesCompleted() <= refreshes) {
              // Pressing the hero already viewed refreshes nothing.
              if (!(current && current->WayriderId == hero && screen->DeckTogglesInteractable()))
                return false;
            }
            for (const DeckSlotInfo& slot : screen->DeckSlots()) {
              if (!slot.Deck || !slot.Valid) continue;
              st.deckId = slot.Deck->Id;
              // A deck that is selected already is not pressed; the next step finds it selected
              // and goes on.
              if (slot.State != DeckSlotState::Selected) {
                Said("presses the deck " + st.deckId);
                screen->SelectDeck(st.deckId);
              }
              at = Step::Deck;
              return false;
            }
            // Decks are validated over time, so an invalid slot may just be unchecked. With 3
            // slots and 2 validated decks the stage keeps waiting; at 3 with none valid it fails.
            if (screen->ShowsDeckSelection() && !screen->DeckSlots().empty() &&
                screen->ValidatedDecks().size() >= screen->DeckSlots().size()) {
              st.failure = "the hero '" + hero + "' has no valid deck to pick";
            }
            return false;
          }
          case Step::Deck: {
            if (!screen) return false;
            for (const DeckSlotInfo& slot : screen->DeckSlots()) {
              // The slot has to show the selection before the screen is left, so the deck is known
              // to have been taken.
              if (slot.Deck && slot.Deck->Id == st.deckId && slot.State == DeckSlotState::Selected) {
                Said("leaves the hero screen");
                screen->OnBackButtonPressed();
                at = Step::Leave;
              }
            }
            return false;
          }
          case Step::Leave:
            if (director->CurrentMenuUiState() != MenuUiState::MainMenuStandard) return false;
            st.detail = "hero " + hero + ", deck " + st.deckId;
            return true;
        }
        return false;
      },
      [&] {
        switch (at) {
          case Step::Enter:
            return std::string("the hero screen with its heroes");
          case Step::Hero:
            return "the hero '" + hero + "' viewed with a valid deck";
          case Step::Deck:
            return "the deck '" + st.deckId + "' selected";
          case Step::Leave:
            return std::string("the main menu after leaving the hero screen");
        }
        return std::string();
      });
}

MainRoadReport MainRoad::Run(const std::function<void()>& step) {
  // Adapts a step that takes no time, dropping the frame length. The reference captured is good
  // for the whole call, because Run returns before the caller's function goes away.
  return Run([&step](float) { step(); });
}

// Runs the stages in order and returns the report. The log, player and scene handlers are
// registered before the first scene is loaded, since the early stages depend on what they hear.
// They stay registered until the destructor, as the lambdas capture this object.
MainRoadReport MainRoad::Run(const std::function<void(float)>& step) {
  State& st = *_state;
  st.step = step;
  st.start = Clock::now();
  Tolvar::Log::RegisterCallback(Tolvar::Log::LogCallback(
      this, [this](Tolvar::Log::Level, const std::string& tag, const std::string& message) {
        if (tag == "Auth") _state->authLines.push_back(message);
      }));
  st.shownToken = PlayerData::OnReceivedUserData.Add([this](const UserData& d) {
    // A later record replaces the earlier one, so the wallet is read from the newest.
    _state->shown = d;
    ++_state->recordsShown;
  });
  engine::SceneManager::sceneLoaded().Add(this, [this](engine::Scene scene, engine::LoadSceneMode) {
    // Both flags go up together but come down apart: battleBuilt at composition, inBattle when the
    // game ends.
    if (scene.name() == ClientScenes::BattleScene) _state->battleBuilt = _state->inBattle = true;
  });

  auto app = [this] { return App(); };
  auto wallet = [&st] {
    return st.shown ? MainRoadWallet{st.shown->CurrencyCoins, st.shown->CurrencyGems} : MainRoadWallet{};
  };
  // Ready means a player could press play: no load screen, no menu sequence running, the standard
  // menu showing and the battle button enabled. Looser than this, a press could land in the middle
  // of a sequence.
  auto menuReady = [&app] {
    const engine::Ref<MainMenuDirector> director = DynamicRef<>::FindByType<MainMenuDirector>();
    const engine::Ref<MainMenuHUDRefs> refs = DynamicRef<>::FindByType<MainMenuHUDRefs>();
    return app() && app()->LoadingScreenFinished && director && !director->SequenceRunning() &&
           director->CurrentMenuUiState() == MenuUiState::MainMenuStandard && refs &&
           refs->BattleButtonEnabled();
  };
  // The hub shows the main menu: the load screen is gone and the director
  // has begun its sequence (it holds the load screen until then).
  auto menuShown = [&app] {
    const engine::Ref<MainMenuDirector> director = DynamicRef<>::FindByType<MainMenuDirector>();
    return app() && app()->LoadingScreenFinished && SceneLoaded(ClientScenes::HUD) && director &&
           (director->SequenceRunning() || director->CurrentMenuUiState() != MenuUiState::Uninitialized);
  };
  auto sinceStart = [&st] {
    return std::chrono::duration<double, std::milli>(Clock::now() - st.start).count();
  };
  auto menuWaits = [&app] {
    const engine::Ref<MainMenuDirector> director = DynamicRef<>::FindByType<MainMenuDirector>();
    std::string s = "the standard main menu (load screen ";
    s += app() && app()->LoadingScreenFinished ? "gone" : "up";
    s += ", director ";
    s += director ? boost::describe::enum_to_string(director->CurrentMenuUiState(), "?") : "absent";
    return s + ")";
  };
  // Once the menu is ready, the quests as the client's quest model has them.
  auto questsRead = [&st] {
    if (!st.questRead) {
      const engine::Ref<QuestViewModel> model = DynamicRef<>::FindByType<QuestViewModel>();
      if (!model) return false;
      // Cached quests are dropped first, so the request brings the current progress.
      model->InvalidateQuestData();
      st.questRead = model->GetQuestData();
    }
    // The first call starts the request and later calls only poll it. A faulted request counts as
    // finished too, and ReadQuests then gives an empty list.
    return st.questRead && !st.questRead->IsExecuting;
  };
  const auto scenes = [] {
    std::string s;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
      if (!s.empty()) s += ",";
      s += engine::SceneManager::GetSceneAt(i).name();
    }
    return "[" + s + "]";
  };

  bool ok = true;
  engine::SceneManager::LoadScene(0);
  // Each stage's check fills in st.detail and its part of the report just before it returns true.
  ok = Await(
      "start-up", _options.stage,
      [&] {
        const engine::Ref<CorvaneApp> a = app();
        if (!a || !a->AssetLoader || !a->AssetLoader->StartComplete()) return false;
        if (a->AssetLoader->HadError()) {
          st.failure = "the content could not be made ready";
          return false;
        }
        st.report.downloads = a->AssetLoader->DownloadsMade();
        st.detail = st.report.downloads == 0
                        ? "cached content, nothing downloaded"
                        : "content downloaded (" + std::to_string(st.report.downloads) + " files)";
        return true;
      },
      [&] { return "the content loader's start; scenes " + scenes(); });
  ok =
      ok &&
      Await(
          "login", _options.stage,
          [&] {
            if (st.recordsShown == 0) return false;
            // A logged message starts with its time.
            const auto logged = [&](const std::string& line) {
              return std::any_of(st.authLines.begin(), st.authLines.end(),
                                 [&](const std::string& l) { return l == line || l.ends_with(" " + line); });
            };
            st.report.savedSession = logged("Logged in from the saved session");
            // The texts are compared to the end of the line, so "Logged in from the saved session"
            // does not also match as a plain "Logged in".
            st.report.newGuest = logged("Logged in");
            st.detail = st.report.savedSession ? "from the saved session, no new guest"
                                               : (st.report.newGuest ? "a new guest account" : "logged in");
            return true;
          },
          [&] {
            return "the player panel's record; scenes " + scenes() +
                   (st.authLines.empty() ? std::string() : ", last login line '" + st.authLines.back() + "'");
          });
  ok = ok && Await(
                 "main menu", _options.stage,
                 [&] {
                   // Both times are kept from the first check that passes, so waiting for the
                   // quests afterwards does not lengthen them.
                   if (!st.report.menuShownMs && menuShown()) st.report.menuShownMs = sinceStart();
                   if (!menuReady()) return false;
                   if (!st.report.menuReadyMs) st.report.menuReadyMs = sinceStart();
                   if (!questsRead()) return false;
                   st.report.walletBefore = wallet();
                   st.report.questsBefore = ReadQuests();
                   st.detail = "shown " + Millis(st.report.menuShownMs.value_or(*st.report.menuReadyMs)) +
                               " ms after the start, ready for play " + Millis(*st.report.menuReadyMs) +
                               " ms after it; panel " + (st.shown ? st.shown->DisplayName : std::string()) +
                               ", " + WalletText(st.report.walletBefore) + ", quests " +
                               QuestsText(st.report.questsBefore);
                   return true;
                 },
                 menuWaits);
  ok = ok && Tutorial(menuReady);
  ok = ok && HeroAndDeck();
  engine::Ref<ActivateDisplayNameMenu> play;
  bool pressed = false;
  ok = ok && Await(
                 "play", _options.stage,
                 [&] {
                   if (!pressed) {
                     if (!play) play = engine::FindObjectOfType<ActivateDisplayNameMenu>();
                     if (!play || !play->IsActive()) return false;
                     pressed = true;
                     // The watch begins with the press, so a matchmaking dialog from before it is
                     // not taken for this match's.
                     st.watchMatchDialog = true;
                     Said("presses play");
                     play->ValidateAndPlay();
                   }
                   // Frame sets this, so at least one frame passes between the press and the end
                   // of the stage.
                   if (!st.matchDialogSeen) return false;
                   st.detail = "the matchmaking dialog is up";
                   return true;
                 },
                 [&] {
                   return std::string(!play ? "the play button"
                                            : (!pressed ? "the play button's activation"
                                                        : "the matchmaking dialog")) +
                          "; scenes " + scenes();
                 });
  ok = ok && Await(
                 "matchmaking", _options.stage,
                 [&] {
                   // TutorialBattle cleared its own hub, so a hub here belongs to the new match. A
                   // value below 0 means that no message has come yet.
                   if (!st.hub || st.hub->LastMessageReceived() < 0) return false;
                   st.detail = "the battle scene's hub took the match";
                   return true;
                 },
                 [&] { return "the matched battle's first message; scenes " + scenes(); });
  ok = ok && Await(
                 "battle", _options.battle,
                 [&] {
                   if (!st.hub) {
                     st.failure = "the battle's hub went away before the game was over";
                     return false;
                   }
                   // Tested before the outcome, so a stalled player fails the stage at once.
                   if (st.player && st.player->Stalled()) {
                     st.failure = "the battle's player stalled";
                     return false;
                   }
                   if (!st.hub->Outcome()) return false;
                   st.report.outcome = st.hub->Outcome();
                   st.detail =
                       std::string("outcome ") + boost::describe::enum_to_string(*st.report.outcome, "?");
                   // How the player's turns ended: a tap on the pass button
                   // or the turn's time-out.
                   if (const engine::Ref<BattleHud> hud = engine::FindObjectOfType<BattleHud>())
                     st.detail += ", " + std::to_string(hud->PassesByTap()) + " passes by tap, " +
                                  std::to_string(hud->PassesByTimeOut()) + " by time-out";
                   return true;
                 },
                 [&] {
                   std::string s = "the game's outcome; last message " +
                                   std::to_string(st.hub ? st.hub->LastMessageReceived() : -1);
                   if (st.player && !st.player->WaitingFor().empty())
                     s += ", the player waits for " + st.player->WaitingFor();
                   return s;
                 });
  ok = ok && Await(
                 "game over", _options.stage, [&] { return st.gameEnded; },
                 [] { return std::string("the end-of-game flow"); });
  // The outro's league bar, read each frame while it shows: each fill
  // starts its sound, so a sound that starts begins the next fill (the new
  // league's after a promotion).
  std::vector<float>& bar = st.report.outroLeagueBar;
  // The sound's state at the last reading. A fill is recognised by the change from silent to
  // running, so a sound that stops and restarts between two readings counts as one fill.
  bool fillRunning = false;
  const auto watchLeagueBar = [&] {
    const engine::Ref<OutroLeagueProgress> league = engine::SceneRegistry<OutroLeagueProgress>::First();
    if (!league || !league->gameObject().activeInHierarchy() || !league->_progressAnimator) return;
    const float value = league->_progressAnimator->GetFloat(league->_progressAnimatorKey);
    const bool running = league->SoundRunning();
    if (running && !fillRunning) {
      // Pushed twice, as start and as end so far; the end follows the bar on later readings.
      // Readings of 0.10, 0.60 and 1.00 under one sound leave the pair 0.10 and 1.00, and a new
      // sound at 0.00 opens a second pair.
      bar.push_back(value);
      bar.push_back(value);
    } else if (!bar.empty()) {
      bar.back() = value;
    } else if (value > 0) {
      // A bar set full at once, without a fill.
      bar.push_back(value);
      bar.push_back(value);
    }
    fillRunning = running;
    if (league->_addingText) st.report.outroLeagueGain = league->_addingText->text();
  };
  ok = ok && Await(
                 "outro", _options.stage,
                 [&] {
                   // Read before the test for the hub, so the bar's last value is taken even on
                   // the check that ends the stage.
                   watchLeagueBar();
                   if (!SceneLoaded(ClientScenes::BattleScene) && SceneLoaded(ClientScenes::HUD) &&
                       DynamicRef<>::FindByType<MainMenuDirector>()) {
                     st.detail = bar.empty() ? "no league bar"
                                             : "the league bar " + LeagueBarText(bar) + " (" +
                                                   st.report.outroLeagueGain + ")";
                     return true;
                   }
                   return false;
                 },
                 [&] { return "the hub after the outro; scenes " + scenes(); });
  int claims = 0;
  ok = ok &&
       Await(
           "rewards", _options.stage,
           [&] {
             const engine::Ref<MainMenuDirector> director = DynamicRef<>::FindByType<MainMenuDirector>();
             if (!director || !director->HasShownRewards() || director->SequenceRunning()) return false;
             const engine::Ref<PostMatchRewards> shown = DynamicRef<>::FindByType<PostMatchRewards>();
             // Null if the rewards shown are of another type; the list of stages then stays empty,
             // and the detail says that nothing was shown.
             const auto* flow = dynamic_cast<const RewardsFlow*>(shown.get());
             std::string stages;
             if (flow)
               for (const std::string& s : flow->StagesRun()) stages += (stages.empty() ? "" : ",") + s;
             st.detail = stages.empty()
                             ? "the rewards flow showed nothing"
                             : std::to_string(claims) + " clicks on the rewards dialogs; shown: " + stages;
             return true;
           },
           [&] { return std::string("the post-match rewards to be shown"); },
           [&] {
             // Each reward shown is claimed as a player does: a click on the dialog.
             for (const engine::Ref<RewardsDialog>& dialog : engine::SceneRegistry<RewardsDialog>::All()) {
               if (!dialog->IsOpen()) continue;
               dialog->Click();
               // Counts clicks and not rewards: a dialog that stays open over several frames is
               // clicked on each of them.
               ++claims;
             }
           });
  // Without this, questsRead would find the finished request from before the battle and report the
  // old progress as the new.
  st.questRead.reset();
  ok = ok && Await(
                 "main menu again", _options.stage,
                 [&] {
                   if (!menuReady() || !questsRead()) return false;
                   st.report.walletAfter = wallet();
                   st.report.questsAfter = ReadQuests();
                   st.detail =
                       WalletText(st.report.walletAfter) + ", quests " + QuestsText(st.report.questsAfter);
                   return true;
                 },
                 menuWaits);
  // Reached after a failure too, since && only skips stages; the report then covers the stages
  // that ran.
  st.report.ok = ok;
  st.report.totalFrames = st.frames;
  st.report.totalMs = std::chrono::duration<double, std::milli>(Clock::now() - st.start).count();
  for (const std::string& note : st.tutorialInputNotes)
    _out << "road: tutorial battle input " << note << "\n";
  // Only the last player is still here; the notes of a finished tutorial battle were saved before
  // its player was released.
  if (st.player)
    for (const std::string& note : st.player->Notes()) _out << "road: battle input " << note << "\n";
  if (!st.viewProblems.str().empty()) _out << st.viewProblems.str();
  _out << st.report.Summary() << std::endl;
  return st.report;
}

}  // namespace Corvane
