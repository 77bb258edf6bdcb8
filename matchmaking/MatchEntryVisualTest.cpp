// What the player sees while a match is entered, read from the engine's
// state frame by frame in the running client's own scenes against the local
// servers: the battle's views hidden under the tutorial intro and shown again
// as they were, card inspection forbidden while that intro plays, the arena
// camera cut through its brain and left at its placement, and each side's
// hero portrait drawn by the arena's portrait camera of that side.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/describe/enum_to_string.hpp>

#include "app/MainRoadTestSupport.h"
#include "battle/board/BattleBoard.h"
#include "battle/board/ManaBondGem.h"
#include "battle/board/Player.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/scene/ArenaReferences.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/scene/PhaseButton.h"
#include "battle/scene/hero/EnvironmentLightCtrl.h"
#include "battle/scene/hero/WayriderLoader.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "cards/view/CardInspect.h"
#include "client/ClientBattleViews.h"
#include "client/ClientScenes.h"
#include "client/CorvaneApp.h"
#include "common/DynamicRef.h"
#include "common/TempFolderTestSupport.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/SceneManager.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/Matchmaker.h"
#include "matchmaking/MatchmakingOutcome.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/source-tree/SourceTree.h"
#include "ui/MainMenuDirector.h"
#include "ui/MainMenuHUDRefs.h"

namespace Corvane::Test {
namespace {

namespace fs = std::filesystem;

// What hiding changes on one object, as the player would see it.
struct Look {
  int32_t layer = 0;
  std::vector<std::pair<engine::Color, bool>> graphics;  // colour and enabled switch
  std::optional<bool> particles;                         // the renderer's switch
  bool operator==(const Look&) const = default;
};

std::vector<engine::Ref<engine::Graphic>> GraphicsOf(const engine::GameObject& g) {
  std::vector<engine::Ref<engine::Graphic>> out;
  for (engine::Ref<engine::Graphic> graphic :
       {engine::Ref<engine::Graphic>(g.GetComponent<engine::Image>()),
        engine::Ref<engine::Graphic>(g.GetComponent<engine::RawImage>()),
        engine::Ref<engine::Graphic>(g.GetComponent<engine::Text>()),
        engine::Ref<engine::Graphic>(g.GetComponent<engine::UiMeshText>())})
    if (graphic) out.push_back(graphic);
  return out;
}

Look LookOf(const engine::GameObject& g) {
  Look look;
  look.layer = g.layer();
  for (const engine::Ref<engine::Graphic>& graphic : GraphicsOf(g))
    look.graphics.emplace_back(graphic->color(), graphic->enabled());
  if (g.GetComponent<engine::ParticleSystem>())
    if (const auto renderer = g.GetComponent<engine::ParticleSystemRenderer>())
      look.particles = renderer->enabled();
  return look;
}

// The log's lines, each cut before its call stack.
std::string Logged(const AppHarness& h) {
  std::string out;
  for (const std::string& line : h.LogLines()) out += line.substr(0, line.find("\nCallstack")) + "\n";
  return out;
}

// A mana gem's images follow the side's mana while the board is hidden (the
// first turn's mana arrives under the intro), and the pass button's face
// the phase and the lesson's limits (the mulligan ends under the tutorial's
// intro): they come back with their new look, not the one from before the
// hide.
bool RedrawnWhileHidden(const engine::GameObject& g) {
  const engine::Transform* parent = g.transform().parent();
  return (parent && parent->gameObject().GetComponent<ManaBondGem>()) || g.GetComponent<PhaseButton>();
}

bool LooksHidden(const Look& look) {
  if (look.layer != BattleSceneUIEnabler::HiddenLayer) return false;
  for (const auto& [colour, enabled] : look.graphics)
    if (enabled || colour != engine::Color{0.0f, 0.0f, 0.0f, 0.0f}) return false;
  return !look.particles.value_or(false);
}

// One start of the client on the road's servers, at its main menu, from
// which the battle scene is entered with a match type; the battle's views
// are made as the client's road makes them, in the frame the scene was
// built.
class MatchEntry {
 public:
  explicit MatchEntry(const fs::path& kept) : client(Setup(kept)) {
    engine::SceneManager::sceneLoaded().Add(this, [this](engine::Scene scene, engine::LoadSceneMode) {
      if (scene.name() == ClientScenes::BattleScene) _battleBuilt = true;
    });
  }
  ~MatchEntry() { engine::SceneManager::sceneLoaded().RemoveAll(this); }
  MatchEntry(const MatchEntry&) = delete;
  MatchEntry& operator=(const MatchEntry&) = delete;

  bool RunToMainMenu() {
    engine::SceneManager::LoadScene(0);
    return client.h.RunUntil(
        [] {
          const engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
          const engine::Ref<MainMenuDirector> director = DynamicRef<>::FindByType<MainMenuDirector>();
          const engine::Ref<MainMenuHUDRefs> refs = DynamicRef<>::FindByType<MainMenuHUDRefs>();
          return app && app->LoadingScreenFinished && director && !director->SequenceRunning() &&
                 director->CurrentMenuUiState() == MenuUiState::MainMenuStandard && refs &&
                 refs->BattleButtonEnabled();
        },
        3000);
  }

  // The battle scene with the intent a play of that match type gives it.
  void Enter(SharedConstants::MatchType type) {
    _type = type;
    auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
    extras->Put("DeckId", std::string("deck-1"));
    extras->Put("WayriderId", std::string(MatchmakingOutcome::StarterWayriderId));
    extras->Put("MatchType", std::string(boost::describe::enum_to_string(type, "")));
    client.h.App()->StartScene(client.h.App()->CreateIntent(ClientScenes::BattleScene, extras), true);
  }

  // Steps until done() holds, making the battle's views in the frame after
  // its scene was built (the entry sets the hub's views when it starts);
  // false after maxFrames.
  bool RunUntil(const std::function<bool()>& done, int maxFrames) {
    return client.h.RunUntil(
        [&] {
          if (_battleBuilt && !_shown) Compose();
          return done();
        },
        maxFrames);
  }

  BattleBoard* Board() { return _shown ? _shown->Board() : nullptr; }
  std::string Problems() const { return _problems.str(); }

  RoadClient client;
  engine::Ref<ClientStateBehaviour> hub;

 private:
  static RoadClient::Setup Setup(const fs::path& kept) {
    RoadClient::Setup setup;
    setup.identityState = kept / "identity-state.json";
    setup.wallet = {{"displayName", "Robin"}};
    // A match the client can play with no moves of its own.
    setup.matchFile = "content/battles/duel.jsonl";
    return setup;
  }
  void Compose() {
    const engine::Scene scene = engine::SceneManager::GetSceneByName(ClientScenes::BattleScene);
    for (const engine::Ref<engine::GameObject>& root : scene.GetRootGameObjects())
      if ((hub = root->GetComponentInChildren<ClientStateBehaviour>(true))) break;
    if (!hub) return;
    engine::SceneManager::SetActiveScene(scene);
    // The match entry shows the battle through the client's views; a scene
    // without one gets the test's, as the road does.
    engine::Ref<Matchmaker> entry;
    for (const engine::Ref<engine::GameObject>& root : scene.GetRootGameObjects())
      if (!entry) entry = root->GetComponentInChildren<Matchmaker>(true);
    _shown = entry ? entry->BattleViews() : nullptr;
    if (!_shown) {
      std::optional<SharedConstants::MatchType> tutorialMode;
      if (Matchmaker::IsNueTutorial(_type)) tutorialMode = _type;
      _views =
          std::make_unique<ClientBattleViews>(source_tree::Path("content").string(), _problems, tutorialMode);
      _views->ShowOn(*hub);
      _shown = _views.get();
    }
    // The heroes' portrait models, as the hero content would give each side
    // (asleep until the board shows them).
    for (const bool local : {true, false}) {
      engine::Ref<engine::GameObject> model =
          engine::GameObject::Create(local ? "LocalModel" : "RemoteModel");
      model->SetActive(false);
      Board()->Side(local)->_modelRoot = model->AddComponent<WayriderRoot>();
    }
    // Inspection left allowed: the tutorial intro must forbid it itself.
    if (const engine::Ref<CardInspect> inspect = engine::FindObjectOfType<CardInspect>(true))
      inspect->SetCanShowInspect(true);
  }

  bool _battleBuilt = false;
  SharedConstants::MatchType _type = SharedConstants::MatchType::Default;
  std::ostringstream _problems;
  std::unique_ptr<ClientBattleViews> _views;
  ClientBattleViews* _shown = nullptr;  // the entry's views, else _views
};

enum class Intro { Tutorial, Standard, Skipped };
struct EntryCase {
  const char* what;
  SharedConstants::MatchType type;
  // Tutorial: the battle scene hides under the tutorial intro; Skipped: the
  // skip control is pressed once the arena is staged.
  Intro intro;
};
std::ostream& operator<<(std::ostream& out, const EntryCase& c) { return out << c.what; }

class MatchEntryVisualTest : public ::testing::TestWithParam<EntryCase> {};

// Each frame from the battle scene's build to the board shown: while the
// scene is hidden every object under the views is on the hidden layer with
// its graphics transparent and off and its particles off, and card
// inspection is forbidden; once shown each object looks as it did in the
// last frame before the hide. At the end the arena camera stands at its
// placement with the brain that cut it stopped (running again after a skip),
// and each side's portrait is drawn by the arena's portrait camera of that
// side.
TEST_P(MatchEntryVisualTest, TheBoardHidesUnderTheIntroAndShowsAsItWasWithTheCameraAtItsPlace) {
  const EntryCase& c = GetParam();
  const fs::path kept = MakeUniqueTempFolder("corvane-entry-visual");
  MatchEntry run(kept);
  ASSERT_TRUE(run.RunToMainMenu()) << Logged(run.client.h);
  run.Enter(c.type);

  engine::Ref<Matchmaker> entry;
  std::map<const engine::GameObject*, Look> before;  // the last visible frame's looks
  std::vector<engine::Ref<engine::Transform>> targets;
  int hiddenFrames = 0;
  std::vector<std::string> notHidden, inspectable, notRestored;
  bool shownAgain = false, sawBrain = false, skipped = false;
  const auto gameStarted = [&] {
    const auto& raised = entry->TriggeredReactions();
    return std::find(raised.begin(), raised.end(), ReactionPlayer::Events::GameStart) != raised.end();
  };
  ASSERT_TRUE(run.RunUntil(
      [&] {
        if (!entry) entry = engine::FindObjectOfType<Matchmaker>();
        if (!entry) return false;
        if (c.intro == Intro::Skipped && entry->LoadedArena() && !skipped) {
          skipped = true;
          entry->SkipIntro();
        }
        const engine::Ref<BattleSceneUIEnabler>& registry = BattleSceneUIEnabler::Instance();
        if (!registry) return false;
        const engine::Ref<CardInspect> inspect = engine::FindObjectOfType<CardInspect>(true);
        if (const engine::Ref<ArenaReferences> arena = entry->LoadedArena()) {
          const engine::Ref<engine::CameraBrain> brain =
              arena->MainCam()->gameObject().GetComponent<engine::CameraBrain>();
          sawBrain = sawBrain || brain;
        }
        if (BattleSceneUIEnabler::IsVisible()) {
          if (hiddenFrames > 0 && !shownAgain) {
            shownAgain = true;
            for (const engine::Ref<engine::Transform>& t : targets)
              if (t && before.count(&t->gameObject()) && !RedrawnWhileHidden(t->gameObject()) &&
                  !(LookOf(t->gameObject()) == before[&t->gameObject()]))
                notRestored.push_back(t->gameObject().name());
          }
          if (hiddenFrames == 0) {
            targets = registry->GetVisiblityTargets();
            before.clear();
            for (const engine::Ref<engine::Transform>& t : targets)
              if (t) before[&t->gameObject()] = LookOf(t->gameObject());
          }
        } else {
          ++hiddenFrames;
          for (const engine::Ref<engine::Transform>& t : targets)
            if (t && before.count(&t->gameObject()) && !LooksHidden(LookOf(t->gameObject())))
              notHidden.push_back(t->gameObject().name() + "@" +
                                  std::to_string(LookOf(t->gameObject()).layer));
          if (inspect && inspect->IsAllowed()) inspectable.push_back(std::to_string(hiddenFrames));
        }
        return gameStarted() && entry->LoadedArena() &&
               !entry->LoadedArena()->TurnOffDuringGameplayContainer()->activeSelf();
      },
      5000))
      << Logged(run.client.h);
  ASSERT_TRUE(entry && run.hub && run.Board());
  const engine::Ref<ArenaReferences> arena = entry->LoadedArena();
  EXPECT_EQ(BattleSceneUIEnabler::Instance(), entry->_battleSceneUIEnabler)
      << "the battle scene's registry is the live one";
  EXPECT_TRUE(BattleSceneUIEnabler::IsVisible());
  // The board's objects and the HUD's are covered, and the board's camera
  // does not draw the hidden layer.
  const engine::Transform* boardRoot = run.Board()->Side(true)->transform().parent();
  ASSERT_TRUE(boardRoot);
  const std::vector<const engine::Transform*> covered{
      boardRoot, &run.Board()->Side(false)->PlayerHand->transform(),
      &BattleSceneUIEnabler::Instance()->_GameHistory->transform()};
  for (const engine::Transform* object : covered)
    EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [&](const auto& t) { return t.get() == object; }))
        << object->gameObject().name();
  for (const engine::Ref<engine::Camera>& boardCam :
       boardRoot->gameObject().GetComponentsInChildren<engine::Camera>(true))
    EXPECT_EQ(boardCam->cullingMask() & (1 << BattleSceneUIEnabler::HiddenLayer), 0);
  if (c.intro == Intro::Tutorial) {
    EXPECT_GT(hiddenFrames, 50) << "hidden while the tutorial intro plays";
    EXPECT_TRUE(shownAgain);
    EXPECT_EQ(inspectable, std::vector<std::string>{}) << "inspectable while the scene was hidden";
  } else if (c.intro == Intro::Standard) {
    EXPECT_EQ(hiddenFrames, 0) << "the standard intro shows the board throughout";
  }
  EXPECT_EQ(notHidden, std::vector<std::string>{}) << "seen while the scene was hidden";
  EXPECT_EQ(notRestored, std::vector<std::string>{}) << "looks otherwise than before the hide";
  // The pass button is drawn once the board shows: its face takes the UI
  // tuning's colour of its state, never a clear one.
  for (const engine::Ref<PhaseButton>& pass : engine::FindObjectsOfType<PhaseButton>(true)) {
    ASSERT_TRUE(pass->ButtonImage);
    EXPECT_GT(pass->ButtonImage->color().a, 0.0f) << "the pass button shows";
  }
  const engine::Ref<CardInspect> inspect = engine::FindObjectOfType<CardInspect>(true);
  ASSERT_TRUE(inspect);
  if (c.intro == Intro::Tutorial) {
    EXPECT_TRUE(inspect->IsAllowed()) << "the intro allows inspection again at its end";
  }

  // The camera: its brain set to cut, then the camera placed with the brain
  // off.
  EXPECT_TRUE(sawBrain);
  const engine::Ref<engine::Camera> cam = arena->MainCam();
  const engine::Ref<engine::CameraBrain> brain = cam->gameObject().GetComponent<engine::CameraBrain>();
  ASSERT_TRUE(brain && entry->_arenaCamPosition);
  EXPECT_EQ(brain->defaultBlend.style, engine::CameraBlendStyle::Cut);
  EXPECT_EQ(brain->defaultBlend.time, 0.0f);
  EXPECT_EQ(brain->enabled(), c.intro == Intro::Skipped) << "a skip ends with the brain running";
  EXPECT_LT((cam->transform().position() - entry->_arenaCamPosition->position()).magnitude(), 1e-4f);
  EXPECT_FLOAT_EQ(cam->fieldOfView(), entry->_arenaCamFieldOfView);

  // The portraits: each side's model root on the arena's camera of its side.
  for (const bool local : {true, false}) {
    SCOPED_TRACE(local ? "local side" : "remote side");
    const engine::Ref<Player> side = run.Board()->Side(local);
    ASSERT_TRUE(side);
    const engine::Ref<engine::Camera> portraitCam =
        local ? arena->LocalPortraitCam() : arena->RemotePortraitCam();
    EXPECT_TRUE(portraitCam->gameObject().activeSelf()) << "the portrait cameras are on";
    ASSERT_TRUE(side->ModelRoot()) << run.Problems();
    EXPECT_EQ(side->ModelRoot()->Camera, portraitCam);
    EXPECT_TRUE(side->ModelRoot()->gameObject().activeSelf());
    const int32_t layer = engine::Layers::NameToLayer(local ? "Portrait_Local" : "Portrait_Remote");
    if (layer >= 0) {
      EXPECT_EQ(portraitCam->cullingMask(), 1 << layer);
    }
  }
  std::error_code ec;
  fs::remove_all(kept, ec);
}

INSTANTIATE_TEST_SUITE_P(
    Intros, MatchEntryVisualTest,
    ::testing::Values(EntryCase{"tutorial", SharedConstants::MatchType::NUE1, Intro::Tutorial},
                      EntryCase{"standard", SharedConstants::MatchType::Default, Intro::Standard},
                      EntryCase{"skipped", SharedConstants::MatchType::Default, Intro::Skipped}),
    [](const auto& info) { return std::string(info.param.what); });

// A battle link lost while the tutorial intro hides the battle scene: the
// entry returns to the hub with the scene shown again, so that the hub's
// sounds and notes, which stay silent while it is hidden, are heard.
TEST(MatchEntryHiddenTest, LeavingWhileTheSceneIsHiddenShowsItAgain) {
  const fs::path kept = MakeUniqueTempFolder("corvane-entry-hidden");
  MatchEntry run(kept);
  ASSERT_TRUE(run.RunToMainMenu()) << Logged(run.client.h);
  run.Enter(SharedConstants::MatchType::NUE1);
  engine::Ref<Matchmaker> entry;
  ASSERT_TRUE(run.RunUntil(
      [&] {
        entry = engine::FindObjectOfType<Matchmaker>();
        return entry && !BattleSceneUIEnabler::IsVisible();
      },
      3000))
      << Logged(run.client.h);
  entry->ShowNetworkError("the battle link was lost");
  EXPECT_EQ(entry->ReturnedWith(), Matchmaker::CannotReachInternetLocKey);
  EXPECT_TRUE(BattleSceneUIEnabler::IsVisible());
  ASSERT_TRUE(run.RunUntil([] { return !engine::FindObjectOfType<Matchmaker>(); }, 600));
  EXPECT_TRUE(BattleSceneUIEnabler::IsVisible()) << "the hub is up with the flag on";
  EXPECT_FALSE(BattleSceneUIEnabler::Instance()) << "no registry outside the battle";
  std::error_code ec;
  fs::remove_all(kept, ec);
}

// What one battle of a road showed of its entry.
struct SeenEntry {
  SharedConstants::MatchType type = SharedConstants::MatchType::Default;
  bool arena = false;             // the arena scene was staged under it
  bool boardEntryPlayed = false;  // the board-entry timeline played to its end
  bool cameraPlaced = false;      // the arena camera reached its placement
  std::vector<ReactionPlayer::Events> reactions;
  bool portraitsDrawn = false;  // in one frame each side's board model was drawn by its camera
};

// Whether the side's board model is drawn by its portrait camera: the
// camera on, every shown part of the model on the camera's layers and
// inside its view, between its near and far planes.
bool DrawnByItsCamera(const Player& side) {
  const engine::Ref<WayriderRoot>& model = side.ModelRoot();
  if (!model || !model->gameObject().activeInHierarchy() || !model->Camera) return false;
  const engine::Camera& cam = *model->Camera;
  if (!cam.isActiveAndEnabled()) return false;
  int shown = 0;
  for (const engine::Ref<engine::Renderer>& part : model->GetComponentsInChildren<engine::Renderer>()) {
    if (!part->enabled()) continue;
    ++shown;
    if ((cam.cullingMask() & (1 << part->gameObject().layer())) == 0) return false;
    const engine::Vector3 at = cam.WorldToViewportPoint(part->bounds().center);
    if (at.x < 0 || at.x > 1 || at.y < 0 || at.y > 1 || at.z < cam.nearClipPlane() ||
        at.z > cam.farClipPlane())
      return false;
  }
  return shown > 0;
}

// The client's main road, a new player's: the tutorial's battle and the
// matched one each enter on the client's arena and play its intro (the
// board entered, the camera placed, the reactions of the match type), and
// show both heroes' portraits through the arena's portrait cameras, before
// the road goes on to its end.
TEST(MatchEntryRoadTest, EachBattleOfTheRoadEntersOnTheArenaAndPlaysItsIntro) {
  const fs::path kept = MakeUniqueTempFolder("corvane-entry-road");
  std::vector<SeenEntry> seen;
  engine::Ref<Matchmaker> entry;
  RoadClient::Setup setup;
  setup.identityState = kept / "identity-state.json";
  setup.wallet = {{"displayName", "Robin"}};
  setup.tutorial = true;
  setup.beforeFrame = [&] {
    if (!entry) {
      if (!(entry = engine::FindObjectOfType<Matchmaker>())) return;
      seen.emplace_back();
    }
    SeenEntry& e = seen.back();
    e.type = entry->MatchType();
    e.reactions = entry->TriggeredReactions();
    const std::vector<engine::Ref<Player>> sides = engine::FindObjectsOfType<Player>();
    e.portraitsDrawn =
        e.portraitsDrawn ||
        (sides.size() == 2 && std::all_of(sides.begin(), sides.end(),
                                          [](const engine::Ref<Player>& p) { return DrawnByItsCamera(*p); }));
    const engine::Ref<ArenaReferences> arena = entry->LoadedArena();
    if (!arena) return;
    e.arena = true;
    const engine::Ref<engine::GameObject>& boardEntry = arena->Active().EnterGameboard;
    if (const auto director = boardEntry->GetComponent<engine::PlayableDirector>())
      e.boardEntryPlayed = e.boardEntryPlayed || director->time() >= director->duration();
    if (entry->_arenaCamPosition)
      e.cameraPlaced =
          e.cameraPlaced ||
          (arena->MainCam()->transform().position() - entry->_arenaCamPosition->position()).magnitude() <
              1e-4f;
  };
  RoadClient run(std::move(setup));
  std::ostringstream out;
  const MainRoadReport report = run.Run({}, out);
  entry = {};
  ASSERT_TRUE(report.ok) << out.str() << "\n" << Logged(run.h);
  const std::string logged = Logged(run.h);
  EXPECT_EQ(logged.find("is not a scene of this build"), std::string::npos) << logged;
  using E = ReactionPlayer::Events;
  ASSERT_EQ(seen.size(), 2u) << "the tutorial's battle and the matched one";
  EXPECT_EQ(seen[0].type, SharedConstants::MatchType::NUE1)
      << "the intro leads into the first tutorial battle";
  EXPECT_EQ(seen[0].reactions, (std::vector<E>{E::GameStart})) << "a tutorial match raises no arena intro";
  EXPECT_EQ(seen[1].reactions, (std::vector<E>{E::ArenaIntro, E::GameStart})) << out.str() << logged;
  for (const SeenEntry& e : seen) {
    SCOPED_TRACE(boost::describe::enum_to_string(e.type, "?"));
    EXPECT_TRUE(e.arena);
    // The first tutorial battle's intro sets the board entry to its end and
    // leaves it in the same frame; the others play it through.
    if (e.type != SharedConstants::MatchType::NUE1) {
      EXPECT_TRUE(e.boardEntryPlayed);
    }
    EXPECT_TRUE(e.cameraPlaced);
    EXPECT_TRUE(e.portraitsDrawn) << "each hero's portrait drawn by its side's camera";
  }
  std::error_code ec;
  fs::remove_all(kept, ec);
}

}  // namespace
}  // namespace Corvane::Test
