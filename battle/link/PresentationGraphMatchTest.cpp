// A scripted match in which a pawn's graph shows a spell on the real board:
// a bolt flies at the opponent's pawn and strikes it, the strike's numbers
// reach the pawn's view, a blast plays with a camera shake, a sound and the
// hero's voice line play, and the spell's synchronised damage is replayed.
// The test reads, frame by frame, what the engine layer holds: the live
// effects and where the bolt is, the pawn's health text, the camera and the
// audio posts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameAppTestSupport.h"
#include "app/LocalizationTestSupport.h"
#include "app/PlayerPreferences.h"
#include "audio/AudioPlayer.h"
#include "battle/board/BattleBoard.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/Hand.h"
#include "battle/board/HandLayoutTweaker.h"
#include "battle/board/Player.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/UnboundGraphTool.h"
#include "battle/graphs/tasks/PresentationTaskSupport.h"
#include "battle/graphs/tasks/SyncedActionTask.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/scene/CameraShakeTracker.h"
#include "battle/state/ClientPawn.h"
#include "cards/view/BattleBoardViews.h"
#include "cards/view/BattleCardViews.h"
#include "cards/view/ContentCardPools.h"
#include "client/CorvaneApp.h"
#include "common/AppPreferences.h"
#include "common/DynamicRefService.h"
#include "engine/Camera.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/Graph.h"
#include "platform/graph/GraphReader.h"
#include "platform/graph/Task.h"

// The script runs the graph under the test trigger SyncTestTrigger, which
// this program registers beside the graph sync match.
namespace Corvane {
namespace {

using Corvane::Test::ScriptedMatchTest;
using Corvane::Test::SourcePath;
using PS = engine::Ref<engine::ParticleSystem>;

// The bolt holds the graph until it lands; the synchronised damage comes
// last, after everything the spell shows.
constexpr const char* kSpellGraph = R"({"graphId":"asset",
  "variables":[{"name":"Player","type":"int","value":1}],
  "nodes":[
  {"type":"Sequencer","children":[1,2,3,4,5,6,7,8,9,10]},
  {"type":"ActionNode","task":{"class":"ShootObjectsAtTarget","ParticleSystem":{"$var":"Bolt"},
    "DamageVFX":{"$var":"Impact"},"Target":[301],"TravelTime":0.5,"WaitForLiveParticlesToDie":false}},
  {"type":"ActionNode","task":{"class":"DisplayDamage","TargetCombatant":[301]}},
  {"type":"ActionNode","task":{"class":"UpdatePawnVisuals","Target":[301]}},
  {"type":"ActionNode","task":{"class":"PlayParticlesInWorldSpace","ParticleSystem":{"$var":"Blast"},
    "WorldSpaceSpawningPosition":{"x":0,"y":1,"z":0}}},
  {"type":"ActionNode","task":{"class":"ShakeCamera","ShakeType":2,"WhosScreenShouldShake":1}},
  {"type":"ActionNode","task":{"class":"PlayAudioEventSound","AudioEventID":"Play_EmberBolt_Impact"}},
  {"type":"ActionNode","task":{"class":"ShowSpeechBubble","Audio":"VO_Ember_Taunt"}},
  {"type":"ActionNode","task":{"class":"TriggerCharacterEvent","EventID":"Ember_Gloat","WaitForEnd":true}},
  {"type":"ActionNode","task":{"class":"UpdatePawnPositions","PlayerType":3}},
  {"type":"ActionNode","task":{"class":"DamageTarget","TaskId":"damage","Target":[2],"Damage":8}}]})";

// The heroes' characters as the battle scene would play them: each event is
// noted and reports its end a few frames later.
class HeroEvents final : public ICharacterEvents {
 public:
  void TriggerCharacterEvent(const std::string& eventId, bool friendly,
                             std::function<void()> finished) override {
    raised.push_back(eventId + (friendly ? " friendly" : " opponent"));
    _finished = std::move(finished);
    _framesLeft = 3;
  }
  void Frame() {
    if (_finished && --_framesLeft <= 0) std::exchange(_finished, {})();
  }
  std::vector<std::string> raised;

 private:
  std::function<void()> _finished;
  int _framesLeft = 0;
};

// One frame as the engine layer holds it.
struct Step {
  int bolts = 0, impacts = 0, blasts = 0;
  std::optional<engine::Vector3> bolt;    // the flying bolt's position
  std::optional<engine::Vector3> impact;  // where the strike plays
  std::string health;                     // pawn 301's health text
  bool shaken = false;                    // the camera off its place
  std::size_t sounds = 0;                 // the spell's sound and voice posts so far
  std::size_t heroEvents = 0;
};

int Copies(const std::string& name, std::optional<engine::Vector3>* at = nullptr) {
  int n = 0;
  for (const auto& go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (go && go->activeSelf() && go->name().rfind(name, 0) == 0 &&
        go->name().find("(Clone)") != std::string::npos && go->GetComponent<engine::ParticleSystem>()) {
      ++n;
      if (at) *at = go->transform().position();
    }
  return n;
}

PS Template(const std::string& name) {
  PS ps = engine::GameObject::Create(name)->AddComponent<engine::ParticleSystem>();
  ps->main().loop = false;
  ps->main().duration = 0.3f;
  ps->main().startLifetime = 0.2f;
  ps->main().playOnAwake = false;
  return ps;
}

// The spell's impact sound and voice line as the audio layer took them.
std::vector<std::string> SpellSounds() {
  std::vector<std::string> posted;
  for (const auto& p : engine::AudioMiddleware::history())
    if (p.eventName.starts_with("Play_EmberBolt") || p.eventName.starts_with("VO_"))
      posted.push_back(p.eventName);
  return posted;
}

// The first step that holds; steps.size() when none does.
std::size_t First(const std::vector<Step>& steps, const std::function<bool(const Step&)>& holds) {
  return static_cast<std::size_t>(std::find_if(steps.begin(), steps.end(), holds) - steps.begin());
}

class PresentationGraphMatchTest : public ScriptedMatchTest {};

TEST_F(PresentationGraphMatchTest, ASpellsGraphShowsItsEffectsInOrderAndReachesTheStatedFinalState) {
  Start(SourcePath("content/battles/presentation.jsonl"));
  auto cards = ContentCardPools::LoadFolders({SourcePath("content/cards"), SourcePath("content/cardfaces")});
  ASSERT_FALSE(cards.empty());
  Corvane::Test::ScopedTextSource texts{};
  BattleCardViews views(std::move(cards));
  BattleBoardViews board(views, {});
  auto client = NewClient();
  views.ShowOn(*client);
  board.ShowOn(*client);
  board.Board()->Side(true)->PlayerHand->_prefs = Corvane::Test::EveryHandSizeFan();
  board.Board()->Side(false)->PlayerHand->_prefs = Corvane::Test::EveryHandSizeFan();
  BattleSceneUIEnabler::Visible() = true;

  // The application's sound player and the heroes' characters.
  engine::Ref<AudioPlayer> sounds = engine::GameObject::Create("Audio")->AddComponent<AudioPlayer>();
  auto appPrefs = engine::DataAsset::CreateInstance<Tolvar::AppPreferences>();
  appPrefs->SetName("AppPreferences");
  // The large shake's preset; the shaker moves the cameras enrolled with it.
  auto shakes = engine::DataAsset::CreateInstance<PlayerPreferences>();
  shakes->SetName("PlayerPreferences");
  shakes->ShakeInfo = {{0.5f, 0.2f, GameConstants::ShakeType::Large}};
  engine::Ref<CorvaneApp> app = Corvane::Test::AddGameApp({appPrefs, shakes}, [&](CorvaneApp& a) {
    a.AudioPlayer = sounds;
    a.CameraShakeTracker = engine::GameObject::Create("Shaker")->AddComponent<CameraShakeTracker>();
  });
  ASSERT_TRUE(app && app->DynamicRefs);
  auto heroes = std::make_shared<HeroEvents>();
  app->DynamicRefs->ProvideShared<ICharacterEvents>([heroes] { return heroes; });
  engine::AudioMiddleware::Init({});
  engine::AudioMiddleware::ClearHistory();
  engine::Ref<engine::Camera> cam = engine::Camera::main();
  if (!cam) {
    engine::Ref<engine::GameObject> camObject = engine::GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    cam = camObject->AddComponent<engine::Camera>();
  }
  cam->gameObject().AddComponent<CameraProxy>();
  cam->gameObject().AddComponent<CameraShakeEffect>();
  const engine::Vector3 camHome = cam->transform().position();

  engine::Ref<UnboundGraphTool> store = engine::DataAsset::CreateInstance<UnboundGraphTool>();
  store->UnboundGraph().Set("PresentationGraph", platform::graph::ReadGraph(kSpellGraph));
  client->Hub().SetUnboundGraphs(store);
  const PS bolt = Template("Bolt"), impact = Template("Impact"), blast = Template("Blast");

  std::vector<Step> steps;
  bool bound = false;
  client->Enter();
  ASSERT_TRUE(client->RunUntil([&] {
    heroes->Frame();
    std::shared_ptr<ClientPawn> pawn;
    client->Hub().NetState().TryFindNetObject<ClientPawn>(302, pawn);
    // The card's effects, bound once its graph is attached.
    if (!bound && pawn && pawn->ProxyObject && !pawn->ProxyObject->Graphs.empty()) {
      platform::graph::Blackboard* bb = pawn->ProxyObject->Graphs[0]->blackboard();
      if (bb) {
        bb->AddVariable("Bolt", std::any(bolt));
        bb->AddVariable("Impact", std::any(impact));
        bb->AddVariable("Blast", std::any(blast));
        bound = true;
      }
    }
    Step s;
    s.bolts = Copies("Bolt", &s.bolt);
    s.impacts = Copies("Impact", &s.impact);
    s.blasts = Copies("Blast");
    if (engine::Ref<CreaturePawn> view = board.Board()->ViewOfPawn(301))
      s.health = view->HealthTextMesh->text();
    s.shaken = cam && cam->transform().position() != camHome;
    s.sounds = SpellSounds().size();
    s.heroEvents = heroes->raised.size();
    steps.push_back(s);
    return client->GameEnded();
  })) << "last handled "
      << client->Hub().LastMessageReceived();
  EXPECT_EQ(client->Summary(), final_) << client->Summary().ToJson();
  for (const std::string& fault : client->Faults()) ADD_FAILURE() << fault;
  ASSERT_TRUE(bound);

  // In flight: the bolt alone, nearer its landing point every frame, the
  // struck pawn still showing its health.
  const std::size_t launched = First(steps, [](const Step& s) { return s.bolts > 0; });
  const std::size_t struck = First(steps, [](const Step& s) { return s.impacts > 0; });
  ASSERT_LT(launched, steps.size()) << "the bolt flew";
  ASSERT_LT(struck, steps.size()) << "and struck";
  ASSERT_GT(struck, launched + 2) << "over several frames";
  ASSERT_TRUE(steps[struck].impact);
  const engine::Vector3 landing = *steps[struck].impact;
  float last = std::numeric_limits<float>::infinity();
  for (std::size_t i = launched; i < struck; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    ASSERT_TRUE(steps[i].bolt) << "the bolt flies until it strikes";
    const float left = (*steps[i].bolt - landing).magnitude();
    EXPECT_LT(left, last);
    last = left;
    EXPECT_EQ(steps[i].health, "3");
    EXPECT_EQ(steps[i].blasts, 0);
  }
  const std::size_t healed = First(steps, [](const Step& s) { return s.health == "1"; });
  ASSERT_LT(healed, steps.size()) << "the strike's numbers reach the pawn's view";
  EXPECT_GE(healed, struck) << "only once the bolt has struck";
  const std::size_t blasted = First(steps, [](const Step& s) { return s.blasts > 0; });
  ASSERT_LT(blasted, steps.size());
  EXPECT_GE(blasted, healed);
  const std::size_t shaken = First(steps, [](const Step& s) { return s.shaken; });
  ASSERT_LT(shaken, steps.size()) << "the screen shook";
  EXPECT_GE(shaken, blasted);
  EXPECT_FALSE(steps.back().shaken) << "and the camera is back";
  const std::size_t sounded = First(steps, [](const Step& s) { return s.sounds > 0; });
  ASSERT_LT(sounded, steps.size());
  EXPECT_GE(sounded, shaken) << "the sound comes with the shake's end";
  const std::size_t voiced = First(steps, [](const Step& s) { return s.heroEvents > 0; });
  ASSERT_LT(voiced, steps.size());
  EXPECT_GE(voiced, sounded);
  EXPECT_EQ(steps[voiced].sounds, 2u) << "the voice line before the hero's event";

  // The sound, then the voice line, posted once each on the pawn's object
  // and the application's.
  EXPECT_EQ(SpellSounds(), (std::vector<std::string>{"Play_EmberBolt_Impact", "VO_Ember_Taunt"}));
  EXPECT_EQ(heroes->raised, std::vector<std::string>{"Ember_Gloat friendly"});

  // Every task ran and the synchronised damage was replayed.
  auto pawn = client->Hub().NetState().FindNetObject<ClientPawn>(302);
  ASSERT_TRUE(pawn && pawn->ProxyObject && !pawn->ProxyObject->Graphs.empty());
  int tasks = 0;
  pawn->ProxyObject->Graphs[0]->graph()->ForEachTask([&](platform::graph::Task& t) {
    ++tasks;
    if (auto* a = dynamic_cast<SyncedActionTaskBase*>(&t)) {
      EXPECT_TRUE(!a->TaskMessages || a->TaskMessages->empty());
    }
  });
  EXPECT_EQ(tasks, 10);
  EXPECT_EQ(Copies("Bolt") + Copies("Impact") + Copies("Blast"), 0) << "every effect was left to die";
}

}  // namespace
}  // namespace Corvane
