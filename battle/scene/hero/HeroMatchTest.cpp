/*
 * Plays a scripted duel to its end with two real hero models attached and compares what both
 * heroes show at each turn's start. The hub reports a reaction to ReactingHeroes, which calls the
 * test first and then passes the reaction on to the recording. The test hands the turn events to
 * both receivers, moves the queued event from each brain to its graph, and reads one row for the
 * two heroes. The fixture packs the content, loads the portraits and takes over the log handler,
 * so errors can be checked at the end.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/scene/character/CharacterAnimationParams.h"
#include "battle/scene/character/CharacterBehaviour.h"
#include "battle/scene/character/CharacterEventReciever.h"
#include "battle/scene/hero/Blinking.h"
#include "battle/scene/hero/PointOfInterest.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "battle/state/ClientPlayer.h"
#include "common/WayriderConstants.h"
#include "engine/AssetBundle.h"
#include "engine/Camera.h"
#include "engine/ConsoleRecorder.h"
#include "engine/Debug.h"
#include "engine/Instantiate.h"
#include "engine/animation/Animator.h"
#include "platform/graph/GraphOwner.h"
#include "platform/graph/GraphReader.h"
#include "tools/packer/Packer.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using Util = Corvane::Scripts::Util::WayriderConstants;
using Mood = CharacterMood;
using State = CharacterGameState;

// The hero views of a match: everything reaches the recording; a reaction
// is first handed to `onReaction`, while the hub still handles the message
// that caused it.
class ReactingHeroes : public IHeroViews {
 public:
  // Keeps only a reference to the recording, which therefore has to outlive this object.
  ReactingHeroes(RecordingBattlePresentation& shown, std::function<void(std::string_view)> onReaction)
      : _shown(shown), _onReaction(std::move(onReaction)) {}
  // The callback runs before the recording sees the reaction, so the test reads the heroes inside
  // the hub's handling of the message and not a frame later.
  void TriggerReaction(std::string_view reaction) override {
    _onReaction(reaction);
    _shown.TriggerReaction(reaction);
  }
  engine::Routine RunHeroTree(ClientPlayer& player, std::string trigger) override {
    return _shown.RunHeroTree(player, std::move(trigger));
  }
  void SetHeroValue(const ClientPlayer& player, std::string_view name, std::string json) override {
    _shown.SetHeroValue(player, name, std::move(json));
  }
  void AssignHeroGraphIds(int32_t playerId, std::size_t n) override {
    _shown.AssignHeroGraphIds(playerId, n);
  }
  void PlayerUpdated(int32_t playerId) override { _shown.PlayerUpdated(playerId); }
  void AllowLocalHeroClicks() override { _shown.AllowLocalHeroClicks(); }
  bool HasAuraWidget(int32_t playerId) const override { return _shown.HasAuraWidget(playerId); }
  void ShowAuraValue(int32_t playerId, int32_t value) override { _shown.ShowAuraValue(playerId, value); }
  void UpdateAuraDisplay(int32_t playerId, bool on) override { _shown.UpdateAuraDisplay(playerId, on); }
  void SetAuraUsable(int32_t playerId, bool usable) override { _shown.SetAuraUsable(playerId, usable); }
  void StopHeroRoutines(int32_t playerId) override { _shown.StopHeroRoutines(playerId); }
  void StopGraphUpdates() override { _shown.StopGraphUpdates(); }
  void StopHeroTrees(std::string_view graphSet) override { _shown.StopHeroTrees(graphSet); }

 private:
  RecordingBattlePresentation& _shown;
  std::function<void(std::string_view)> _onReaction;
};

// One side's hero portrait: its loaded model and the points of its side.
struct PortraitHero {
  engine::Ref<engine::GameObject> model;
  engine::Ref<CharacterBehaviour> brain;
  engine::Ref<CharacterEventReciever> receiver;
  engine::Ref<PointOfInterest> board;     // the side's board point
  engine::Ref<PointOfInterest> opponent;  // the side's look toward the other hero
};

// What one hero shows at a turn's start.
struct HeroRow {
  State state;
  // The mood asked for, which the body may not have reached yet while a transition is still under
  // way.
  Mood requestedMood;
  std::string event;   // the event under way, "" for none
  std::string target;  // the look-at target's object, "" for none
  bool operator==(const HeroRow&) const = default;
};
struct TurnRow {
  std::string reaction;
  HeroRow local, remote;
  bool operator==(const TurnRow&) const = default;
};
// GoogleTest finds this by argument type and uses it when rows differ; otherwise it would print
// the struct's raw bytes. The enums appear as numbers.
void PrintTo(const TurnRow& r, std::ostream* os) {
  auto hero = [&](const HeroRow& h) {
    *os << "{" << static_cast<int>(h.state) << ", " << static_cast<int>(h.requestedMood) << ", '" << h.event
        << "', '" << h.target << "'}";
  };
  *os << r.reaction << " local ";
  hero(r.local);
  *os << " remote ";
  hero(r.remote);
}

// Both heroes' models packed from the content, once for the file's tests,
// in the world of a scripted duel.
class HeroMatchTest : public ::Corvane::Test::ScriptedMatchTest {
 protected:
  static void SetUpTestSuite() {
    out_ = fs::temp_directory_path() / ("hero-match-" + std::to_string(::getpid()));
    packed_ = packer::Pack(source_tree::Path("content/downloadable"), out_);
  }
  static void TearDownTestSuite() { fs::remove_all(out_); }

  void SetUp() override {
    Start(::Corvane::Test::SourcePath("content/battles/duel.jsonl"));
    // The client belongs to the match that Start has just set up, so it comes second here and is
    // released before the base class tears down.
    client_ = NewClient();
    // The earlier handler is kept and put back in TearDown, as the handler is global and would
    // otherwise go on recording for later tests.
    previousLog_ = engine::Debug::logHandler();
    engine::Debug::SetLogHandler(log_);
  }
  void TearDown() override {
    for (auto& b : bundles_)
      if (b) b->Unload(true);
    engine::Debug::SetLogHandler(previousLog_);
    client_.reset();
    ScriptedMatchTest::TearDown();
  }

  // Exceptions count as errors too, and the context is put in front so that a failure names the
  // object it came from.
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : log_->lines())
      if (l.type == engine::LogType::Error || l.type == engine::LogType::Exception)
        out.push_back(l.context + ": " + l.text);
    return out;
  }

  // Loads, places and sets up the side's portrait as the board's side does.
  PortraitHero Load(const std::string& heroId, bool isLocal) {
    PortraitHero h;
    engine::Ref<engine::AssetBundle> bundle;
    for (const auto& b : packed_.bundles)
      if (b.name == "wr" + heroId) bundle = engine::AssetBundle::LoadFromFile(b.path.string());
    EXPECT_TRUE(bundle) << heroId;
    if (!bundle) return h;
    // Kept open until TearDown, because the models go on using the bundle's assets throughout the
    // duel.
    bundles_.push_back(bundle);
    h.model = engine::Instantiate(*bundle->LoadAsset<engine::GameObject>("PortraitPrefab"));
    engine::Ref<WayriderRoot> root = h.model->GetComponent<WayriderRoot>();
    EXPECT_TRUE(root) << heroId;
    if (!root || !root->FaceAnimator) return h;
    // No loader places this model, so it is marked as found by hand before it is adjusted for the
    // battle.
    root->Found = true;
    root->AdjustForBattlescene(isLocal);
    h.brain = root->FaceAnimator->gameObject().GetComponent<CharacterBehaviour>();
    h.receiver = root->FaceAnimator->gameObject().GetComponent<CharacterEventReciever>();
    const std::string side = isLocal ? "Local" : "Remote";
    // The objects are named after their side, because the rows report a look target by its
    // object's name, such as "LocalToOpponent".
    h.board = engine::GameObject::Create(side + "Board")->AddComponent<PointOfInterest>();
    h.opponent = engine::GameObject::Create(side + "ToOpponent")->AddComponent<PointOfInterest>();
    // The brain has separate fields for local and remote points, so the side picks which pair is
    // filled below.
    h.opponent->SetLevel(0.6f);
    (isLocal ? h.brain->_localBoardPOI : h.brain->_remoteBoardPOI) = h.board;
    (isLocal ? h.brain->_localLookAtDirections : h.brain->_remoteLookAtDirections) = {h.opponent};
    return h;
  }

  static inline fs::path out_;
  static inline packer::PackResult packed_;
  std::unique_ptr<::Corvane::Test::RecordedBattle> client_;
  std::shared_ptr<engine::ConsoleRecorder> log_ = std::make_shared<engine::ConsoleRecorder>();
  std::shared_ptr<engine::ILogHandler> previousLog_;
  std::vector<engine::Ref<engine::AssetBundle>> bundles_;
};

// The brain is asked only whether an event runs, so the row carries the taunt's name for whichever
// event that is. An empty string stands for no event and for no look target.
HeroRow Read(const PortraitHero& h, const engine::Ref<CharacterEventID>& taunt) {
  const CharacterBehaviour& brain = *h.brain;
  return {brain.GetGameState(), brain.NextMood(), brain.IsRunningEvent() ? taunt->name() : std::string(),
          brain.HasLookTarget() ? brain.LookTarget().component()->gameObject().name() : std::string()};
}

TEST_F(HeroMatchTest, BothHeroesReactToEachTurnOfTheScriptedDuel) {
  ClientStateBehaviour& hub = client_->Hub();
  PortraitHero local = Load(Util::RukanId, true);
  PortraitHero remote = Load(Util::DolmakId, false);
  ASSERT_TRUE(local.brain && remote.brain && local.receiver && remote.receiver);
  auto boardCamera = engine::GameObject::Create("BoardCamera")->AddComponent<engine::Camera>();
  // Both heroes run the content's designer graph.
  std::ifstream file(source_tree::Path("content/heroes/HeroBrain.graph.json"));
  std::stringstream graphText;
  graphText << file.rdbuf();
  for (PortraitHero* h : {&local, &remote}) {
    auto owner = h->brain->gameObject().AddComponent<platform::graph::GraphOwner>();
    // The graph is read from the text once per hero, so each brain runs a graph of its own and
    // shares no state with the other.
    owner->SetGraph(platform::graph::ReadGraph(graphText.str()));
    ASSERT_TRUE(owner->graph());
    // The graph's owner is given to the brain before Init, so it is in place when the brain
    // starts.
    h->brain->_behaviourTree = owner;
    auto portrait = engine::GameObject::Create("Portrait")->AddComponent<engine::Camera>();
    h->brain->Init(HubBattleSituation(&hub), boardCamera, portrait, h == &local);
  }
  // The heroes are introduced only after both are initialised, since each needs the other's
  // finished brain.
  local.brain->SetOpponent(remote.brain);
  remote.brain->SetOpponent(local.brain);

  engine::Ref<CharacterEventID> turnChanged, taunt;
  // Each bundle overwrites the one before, so the last one loaded supplies the event; only its
  // name is used here.
  for (const auto& b : bundles_) taunt = b->LoadAsset<CharacterEventID>("EV_TAUNT");
  turnChanged = engine::DataAsset::CreateInstance<CharacterEventID>();
  turnChanged->SetName("EV_TURN_CHANGED");
  auto turnStart = engine::DataAsset::CreateInstance<CharacterEventID>();
  turnStart->SetName("EV_TURN_START");

  // A turn's start reaction: the turn-change signal and the turn-start event
  // reach both heroes through their receivers (as the reaction assets list
  // them); the brain handles the signal and queues the event for its graph,
  // which the test hands over at once (as the brain's late update does, one
  // a frame: two turns can pass within one frame of the duel), then the
  // row is read.
  std::vector<TurnRow> rows;
  RecordingBattlePresentation& shown = client_->Shown();
  ReactingHeroes heroes(shown, [&](std::string_view reaction) {
    // Other reactions still reach the recording, but they add no row.
    if (reaction != "FriendlyTurnStart" && reaction != "EnemyTurnStart") return;
    for (PortraitHero* h : {&local, &remote}) {
      h->receiver->ExecuteCharacterEvent(turnChanged);
      h->receiver->ExecuteCharacterEvent(turnStart);
      // Two events were executed and one may be left: the brain handled the turn change itself and
      // queued only the turn start.
      ASSERT_EQ(h->brain->_pendingEvents.size(), 1u) << "the signal stays with the brain";
      // Taken off the queue before it is sent, so that the brain's late update does not deliver it
      // a second time.
      h->brain->_pendingEvents.pop_front();
      h->brain->SendBTEvent(turnStart);
    }
    // Read after the loop, when both heroes have had their events, so neither half of the row
    // shows a state from before the turn.
    rows.push_back({std::string(reaction), Read(local, taunt), Read(remote, taunt)});
  });
  // Only the hero views go through the wrapper; the others go straight to the recording. This has
  // to happen before Enter so that the first turn is caught too.
  hub.Presentation().Set({.Board = &shown,
                          .PassButton = &shown,
                          .Heroes = &heroes,
                          .Cards = &shown,
                          .Banners = &shown,
                          .Scenes = &shown});
  client_->Enter();
  ASSERT_TRUE(client_->RunToGameOver()) << "last handled " << hub.LastMessageReceived();

  // The hero whose turn it is taunts and looks at no one; the other waits impatiently and looks
  // across at its opponent. Which side acts alternates over five turns, and comparing whole lists
  // also fixes the number of turns.
  const HeroRow acting{State::Active, Mood::Neutral, "EV_TAUNT", ""};
  const HeroRow watchingLocal{State::Awaiting, Mood::Impatient, "", "LocalToOpponent"};
  const HeroRow watchingRemote{State::Awaiting, Mood::Impatient, "", "RemoteToOpponent"};
  EXPECT_EQ(rows, (std::vector<TurnRow>{{"FriendlyTurnStart", acting, watchingRemote},
                                        {"EnemyTurnStart", watchingLocal, acting},
                                        {"FriendlyTurnStart", acting, watchingRemote},
                                        {"EnemyTurnStart", watchingLocal, acting},
                                        {"FriendlyTurnStart", acting, watchingRemote}}));

  // After the last turn the moods settle on their body states and the last
  // taunt ends; both keep blinking (no Battle mood came).
  int frames = 0;
  // The condition is false for the first forty checks and true at the forty-first, so the client
  // keeps running for a while after the game is over.
  client_->RunUntil([&] { return ++frames > 40; });
  // The reached mood is checked here, not the requested one. The last turn was the local hero's,
  // so it rests in Neutral while the remote one ends in Impatient.
  EXPECT_EQ(local.brain->CurrentMood(), Mood::Neutral);
  EXPECT_EQ(remote.brain->CurrentMood(), Mood::Impatient) << "the transition ended on the Impatient state";
  EXPECT_FALSE(local.brain->IsRunningEvent());
  EXPECT_FALSE(local.brain->IsChangingMood() || remote.brain->IsChangingMood());
  for (PortraitHero* h : {&local, &remote}) {
    auto blink = h->brain->gameObject().GetComponent<Blinking>();
    ASSERT_TRUE(blink);
    EXPECT_TRUE(blink->IsBlinkingActive());
  }
  // The message is built only when the check fails, so `front` is never called on an empty list.
  EXPECT_TRUE(client_->Faults().empty()) << client_->Faults().front();
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Corvane
