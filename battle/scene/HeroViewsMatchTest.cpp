// The heroes of a scripted match as the shipped client shows them (the views
// ClientBattleViews installs): the reaction player's moments, the hero-power
// widget, the hold counters, the game over's values on the heroes'
// blackboards and a concession that stops every hero routine.
#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "app/GameAppTestSupport.h"
#include "app/PlayerPreferences.h"
#include "audio/SoundComponents.h"
#include "battle/board/BattleBoard.h"
#include "battle/board/Player.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/WayriderProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/scene/ArenaReferences.h"
#include "battle/scene/AuraUIHandler.h"
#include "battle/scene/AuraWidgets.h"
#include "battle/scene/BattleHeroViews.h"
#include "battle/scene/CameraShakeTracker.h"
#include "battle/scene/HoldCounter.h"
#include "battle/scene/ReactionPlayer.h"
#include "battle/scene/character/CharacterEventReciever.h"
#include "battle/state/ClientPlayer.h"
#include "client/ClientBattleViews.h"
#include "client/ClientScenes.h"
#include "common/Preferences.h"
#include "common/Wayrider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/input/InputScript.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Scheduler.h"
#include "engine/routine/Waits.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/ValueType.h"

namespace Corvane {
namespace {

using Test::SourcePath;
using ::testing::Contains;
using ::testing::ElementsAre;

// The moves match with the hero power widget's variables on the local
// player's updates (the widget shows "AuraCost"; its kind is named) and the
// opponent's hero power played before the game over.
battle_server::Script MovesWithHeroPower() {
  battle_server::Script script =
      battle_server::Script::LoadJsonLinesFile(SourcePath("content/battles/moves.jsonl"));
  std::vector<std::string> frames;
  int64_t shift = 0;
  int32_t cost = 1;
  for (const std::string& line : script.frames) {
    boost::json::value v = boost::json::parse(line);
    boost::json::object& o = v.as_object();
    const boost::json::value* id = o.if_contains("ID");
    if (id && id->is_string() && id->as_string() == "GameOver") {
      boost::json::object power{{"ID", "PlayWayriderAuraGraph"},
                                {"Timestamp", 1700000000000},
                                {"MessageIndex", o.at("MessageIndex").as_int64()},
                                {"LivingID", 2},
                                {"BBVariables", {{"VariablesMap", boost::json::object()}}}};
      frames.push_back(boost::json::serialize(power));
      shift = 1;
    }
    if (id && id->is_string() && id->as_string() == "UpdatePlayer" && o.at("LivingID").as_int64() == 1) {
      boost::json::object& variables = o.at("BBVariables").as_object().at("VariablesMap").as_object();
      variables["AuraUIType"] = 1;
      variables["AuraUIAutoUpdateVar"] = "AuraCost";
      variables["AuraCost"] = ++cost;
    }
    if (boost::json::value* index = o.if_contains("MessageIndex"); index && shift)
      *index = index->as_int64() + shift;
    frames.push_back(boost::json::serialize(v));
  }
  script.frames = std::move(frames);
  return script;
}

// The local side's hero-power widget, as the side makes it from the hero's
// template: a cost and an effect that shows while the power is usable.
MirenAuraUI& GiveLocalWidget(BattleBoard& board) {
  engine::Ref<engine::GameObject> widget = engine::GameObject::Create("MirenWidget");
  widget->SetActive(false);
  auto miren = widget->AddComponent<MirenAuraUI>();
  miren->_auraContainer = widget->AddComponent<IAuraUIContainer>();
  engine::Ref<engine::GameObject> cost = engine::GameObject::Create("Cost");
  cost->transform().SetParent(&widget->transform(), false);
  miren->_manaCostText = cost->AddComponent<engine::MeshText>();
  engine::Ref<engine::GameObject> glow = engine::GameObject::Create("Glow");
  glow->transform().SetParent(&widget->transform(), false);
  miren->_vfxToToggle = glow->AddComponent<engine::ParticleSystem>();
  glow->SetActive(false);
  auto info = engine::DataAsset::CreateInstance<WayriderInfo>();
  const engine::Ref<Player> side = board.Side(true);
  engine::Ref<engine::GameObject> made = side->AuraUIHandler->AssignCurrentAuraUI(*widget, *info, true, true);
  return *made->GetComponent<MirenAuraUI>();
}

class HeroViewsMatchTest : public Test::ScriptedMatchTest {
 protected:
  void SetUp() override { engine::AudioMiddleware::ClearHistory(); }

  // The events posted on an emitter, in order.
  static std::vector<std::string> Posted(const std::string& emitter) {
    std::vector<std::string> out;
    for (const auto& post : engine::AudioMiddleware::history())
      if (post.emitterName == emitter) out.push_back(post.eventName);
    return out;
  }
};

TEST_F(HeroViewsMatchTest, TheMovesMatchPlaysItsMomentsWidgetAndHoldCountersOnTheClientsViews) {
  Start(MovesWithHeroPower());
  std::ostringstream problems;
  ClientBattleViews views(SourcePath("content"), problems, std::nullopt);
  HeadlessBattle::Options options;
  options.url = server_->Url();
  options.input = std::make_shared<engine::InputScript>(
      engine::InputScript::Load(SourcePath("content/battles/moves.input")));
  HeadlessBattle client(options);
  views.ShowOn(client);
  ClientStateBehaviour& hub = client.Hub();
  // Every area has a real view: the hero views are the client's.
  const BattlePresentation::Views& shown = hub.Presentation().Current();
  EXPECT_TRUE(shown.Board && shown.PassButton && shown.Cards && shown.Banners && shown.Scenes && shown.Input);
  EXPECT_EQ(shown.Heroes, views.Heroes());
  ASSERT_TRUE(views.Heroes()->Reactions());
  EXPECT_EQ(problems.str(), "") << "the content's reactions read";

  MirenAuraUI& widget = GiveLocalWidget(*views.Board());
  // Read once a frame: the widget's cost and glow, and the fills of each
  // hold counter while it shows.
  std::vector<std::string> costs;
  bool glowed = false;
  std::map<std::string, std::vector<float>> fills;
  std::vector<std::string> heroPowerTexts;
  client.Enter();
  ASSERT_TRUE(client.RunUntil([&] {
    const std::string cost = widget._manaCostText->text();
    if (!cost.empty() && (costs.empty() || costs.back() != cost)) costs.push_back(cost);
    glowed = glowed || widget._vfxToToggle->gameObject().activeSelf();
    for (const engine::Ref<HoldCounter>& counter : engine::FindObjectsOfType<HoldCounter>(true)) {
      if (!counter->Shown()) continue;
      fills[counter->gameObject().name()].push_back(counter->Fill());
      if (counter->gameObject().name() == "HeroPowerCounter") heroPowerTexts.push_back(counter->Text->text());
    }
    return client.GameEnded();
  })) << client.Hub().LastMessageReceived();
  EXPECT_THAT(client.Faults(), ElementsAre());

  // The moments reached the reaction player, which played their sounds
  // through the battle scene's audio.
  EXPECT_TRUE(views.Heroes()->Reactions()->gameObject().GetComponent<Battle::BattleSceneAudio>());
  const std::vector<std::string> reactions = Posted("ReactionPlayer");
  for (const char* sound :
       {"reaction_turn_start", "reaction_turn_end", "damage_hit", "reaction_hero_power", "reaction_confirm"})
    EXPECT_THAT(reactions, Contains(sound));

  // The widget showed the hero's cost as it changed and lit up when usable.
  EXPECT_THAT(costs, ElementsAre("2", "3", "4"));
  EXPECT_TRUE(glowed);

  // The artifact's counter ran down from full, then the completion sound and
  // the confirmation's reaction played; the counter is gone.
  const std::vector<float>& artifact = fills["HoldCounter 401"];
  ASSERT_GE(artifact.size(), 10u);
  EXPECT_FLOAT_EQ(artifact.front(), 1.0f);
  EXPECT_LT(artifact.back(), 0.15f);
  EXPECT_TRUE(std::is_sorted(artifact.rbegin(), artifact.rend())) << "the radial only empties";
  EXPECT_THAT(Posted("artifact-401"), ElementsAre("hold_complete"));
  // The hero power's counter showed its label while it ran.
  ASSERT_FALSE(fills["HeroPowerCounter"].empty());
  EXPECT_EQ(heroPowerTexts.front(), "wayriderPower");
  for (const engine::Ref<HoldCounter>& counter : engine::FindObjectsOfType<HoldCounter>(true))
    EXPECT_FALSE(counter->Shown()) << counter->gameObject().name();

  // The game over's winners and reason are on both heroes' blackboards.
  for (const auto& player : {hub.LocalPlayer(), hub.RemotePlayer()}) {
    SCOPED_TRACE(player->LivingID());
    const engine::Ref<platform::graph::Blackboard> bb = player->Blackboard();
    ASSERT_TRUE(bb);
    const auto* target = bb->GetValue<platform::graph::ListRef<int32_t>>("Target");
    ASSERT_TRUE(target && *target);
    EXPECT_THAT(**target, ElementsAre(1));
    const int32_t* reason = bb->GetValue<int32_t>("MatchEndReason");
    ASSERT_TRUE(reason);
    EXPECT_EQ(*reason, 0);
  }
}

// The moves match's hard hits shake the arena's camera as the client builds
// the arena, with the content's presets on the application's shaker: the
// camera leaves the place the match entry gave it, and comes back to it.
TEST_F(HeroViewsMatchTest, AHardHitShakesTheArenasCameraAndPutsItBackWhereTheEntryPlacedIt) {
  Start(SourcePath("content/battles/moves.jsonl"));
  std::ostringstream problems;
  ClientBattleViews views(SourcePath("content"), problems, std::nullopt);
  HeadlessBattle::Options options;
  options.url = server_->Url();
  options.input = std::make_shared<engine::InputScript>(
      engine::InputScript::Load(SourcePath("content/battles/moves.input")));
  HeadlessBattle client(options);
  auto prefs = engine::DataAsset::CreateInstance<PlayerPreferences>();
  prefs->SetName("PlayerPreferences");
  std::ifstream in(SourcePath("content/Preferences/PlayerPreferences.json"));
  std::stringstream text;
  text << in.rdbuf();
  ASSERT_EQ(Tolvar::Preferences::ApplyOverride(*prefs, boost::json::parse(text.str()).as_object(),
                                               "PlayerPreferences"),
            0);
  ASSERT_TRUE(CameraShakePreset::Find(prefs->ShakeInfo, GameConstants::ShakeType::Medium))
      << "the hard hits' preset";
  engine::Ref<CameraShakeTracker> shaker;
  Corvane::Test::AddGameApp({prefs}, [&](CorvaneApp& app) {
    app.CameraShakeTracker = shaker =
        engine::GameObject::Create("Shaker")->AddComponent<CameraShakeTracker>();
  });
  ClientScenes::BuildArena(engine::SceneManager::GetActiveScene());
  const engine::Ref<ArenaReferences> arena = engine::FindObjectOfType<ArenaReferences>();
  ASSERT_TRUE(arena && arena->MainCam());
  engine::Transform& cam = arena->MainCam()->transform();
  const engine::Ref<CameraProxy> rig = cam.GetComponentInParent<CameraProxy>();
  ASSERT_TRUE(rig && rig.get() != cam.GetComponent<CameraProxy>().get());
  EXPECT_TRUE(shaker->Enrolled(rig)) << "the rig, not the camera, is enrolled";
  // The entry places the camera after the arena has loaded.
  const engine::Vector3 placed{0.0f, 9.0f, -14.0f};
  cam.SetPosition(placed);
  views.ShowOn(client);
  client.Enter();
  bool shaken = false;
  ASSERT_TRUE(client.RunUntil([&] {
    shaken = shaken || cam.position() != placed;
    return client.GameEnded() && cam.position() == placed;
  })) << client.Hub().LastMessageReceived();
  EXPECT_TRUE(shaken);
  EXPECT_EQ(cam.position(), placed);
}

// A routine that outlasts any match.
engine::Routine HeroViewsTestWaitLong() { co_await engine::Seconds{1000.0f}; }

TEST_F(HeroViewsMatchTest, AConcessionStopsEveryHeroRoutineTreeAndGraph) {
  Start(SourcePath("battle/link/testdata/concede.jsonl"));
  std::ostringstream problems;
  ClientBattleViews views(SourcePath("content"), problems, std::nullopt);
  HeadlessBattle::Options options;
  options.url = server_->Url();
  HeadlessBattle client(options);
  views.ShowOn(client);
  ClientStateBehaviour& hub = client.Hub();
  client.Enter();
  ASSERT_TRUE(client.RunUntil([&] { return hub.LastMessageReceived() >= 43; }));
  // Both heroes busy: a routine on each one's graph host and side, a running
  // trigger graph of theirs.
  std::vector<engine::Behaviour*> busy;
  std::vector<engine::Ref<CardBehaviourTree>> trees;
  for (const bool local : {true, false}) {
    const std::shared_ptr<ClientPlayer>& player = local ? hub.LocalPlayer() : hub.RemotePlayer();
    ASSERT_TRUE(player && player->ProxyAgent);
    const engine::Ref<Player> side = views.Board()->Side(local);
    for (engine::Behaviour* b : {static_cast<engine::Behaviour*>(player->ProxyAgent.get()),
                                 static_cast<engine::Behaviour*>(side.get())}) {
      b->StartCoroutine(HeroViewsTestWaitLong());
      busy.push_back(b);
    }
    CardBehaviourTree* tree =
        ClientProxy::AddGraphOwner(player->ProxyAgent->gameObject(), "OnPawnAttackBehaviour");
    ASSERT_TRUE(tree);
    tree->StartCoroutine(HeroViewsTestWaitLong());
    player->ProxyAgent->Graphs.emplace_back(tree);
    trees.emplace_back(tree);
  }
  for (engine::Behaviour* b : busy)
    ASSERT_GT(engine::Scheduler::Main().activeCount(b->routineHost().get()), 0u);

  client.Concede();
  ASSERT_TRUE(client.RunToGameOver());
  for (engine::Behaviour* b : busy)
    EXPECT_EQ(engine::Scheduler::Main().activeCount(b->routineHost().get()), 0u) << b->gameObject().name();
  for (const engine::Ref<CardBehaviourTree>& tree : trees) {
    ASSERT_TRUE(tree);
    EXPECT_FALSE(tree->isRunning());
    EXPECT_EQ(engine::Scheduler::Main().activeCount(tree->routineHost().get()), 0u) << "its tasks' routines";
  }
}

// The graph tasks' character events reach the side's portrait character
// through the reaction player; a side without one lets a waiting task go on.
TEST_F(HeroViewsMatchTest, CharacterEventsReachThePortraitOfTheirSideOrFinishAtOnce) {
  Start(SourcePath("content/battles/duel.jsonl"));
  std::ostringstream problems;
  ClientBattleViews views(SourcePath("content"), problems, std::nullopt);
  HeadlessBattle::Options options;
  options.url = server_->Url();
  HeadlessBattle client(options);
  views.ShowOn(client);
  client.Enter();
  ASSERT_TRUE(client.RunUntil(
      [&] { return client.Hub().RemotePlayer() && views.Board()->Side(false)->BoundPlayer(); }));
  const engine::Ref<Player> local = views.Board()->Side(true);
  local->_portraitCharReceiver =
      engine::GameObject::Create("LocalFace")->AddComponent<CharacterEventReciever>();
  const std::shared_ptr<ICharacterEvents> events = views.Heroes()->CharacterEvents();
  int finished = 0;
  events->TriggerCharacterEvent("EV_TAUNT", true, [&finished] { ++finished; });
  EXPECT_EQ(finished, 0) << "the local portrait plays it";
  ASSERT_TRUE(local->_portraitCharReceiver->OnFinished);
  local->_portraitCharReceiver->OnFinished({});
  EXPECT_EQ(finished, 1) << "and says when it is done";
  events->TriggerCharacterEvent("EV_TAUNT", false, [&finished] { ++finished; });
  EXPECT_EQ(finished, 2) << "the opponent has no portrait: the task goes on";
}

}  // namespace
}  // namespace Corvane
