// The presentation tasks of card graphs on a battle with two players and a
// pawn each: the guards, effects that are left or held, looping effects and
// their stops, projectile volleys on the frame clock, the attack hand-over,
// granted descriptions and ordered message replays.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <boost/describe/enum_to_string.hpp>
#include <boost/json.hpp>

#include "app/GameAppTestSupport.h"
#include "app/PlayerPreferences.h"
#include "battle/board/BoardPreferences.h"
#include "battle/board/PawnEffectPreferences.h"
#include "battle/board/SpringFollow.h"
#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/WayriderProxy.h"
#include "battle/graphs/tasks/PresentationTaskSupport.h"
#include "battle/graphs/tasks/PresentationValues.h"
#include "battle/graphs/tasks/TaskCatalogue.h"
#include "battle/link/HubTestSupport.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/scene/CameraShakeTracker.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/KeywordExtensions.h"
#include "battle/state/KeywordModel.h"
#include "cards/view/CardInspect.h"
#include "common/GraphNames.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/Graph.h"
#include "platform/graph/GraphReader.h"
#include "platform/graph/GraphWriter.h"
#include "platform/graph/Node.h"

namespace Corvane {

namespace {

namespace bj = boost::json;
namespace pg = platform::graph;
using PS = engine::Ref<engine::ParticleSystem>;

// Pawn 50 of the local player (1) at (0, 0, 0) and pawn 60 of the opponent
// (2) at (10, 0, 0); the players' own objects at (0, 0, -5) and (10, 0, 5).
// One task runs on a graph of the chosen pawn; effect templates are bound
// by name ("Spark" one-shot, "Loop" looping).
struct PresentationWorld {
  // Declared first, so it is built before and destroyed after the handles below, which refer to
  // objects made while the battle exists.
  Corvane::Test::HubWorld w;
  // Not owning: the component belongs to the agent's game object. Task() and Board() go through
  // this pointer, so they work only after the constructor has set the graph.
  CardBehaviourTree* owner = nullptr;
  PS spark;
  PS loop;

  // Builds the battle in the order the task needs: players, pawns, hero objects, a card, templates
  // and last the graph with the task as its single node. The agent is the object that carries the
  // graph: pawn 50, pawn 60 or card 101. Entries of pawn50 replace or extend the spawn message, so
  // a Power of 9 there spawns pawn 50 with power 9.
  explicit PresentationWorld(bj::object task, int32_t agent = 50, bj::object pawn50 = {}) {
    // The flag belongs to the class and not to this world, so it is set at the start and again in
    // the destructor; a case that hides the scene then can't affect the next one.
    BattleSceneUIEnabler::Visible() = true;
    w.TwoPlayers();
    bj::object spawn{{"LivingID", 50}, {"PlayerLivingID", 1}, {"Health", 4}, {"MaxHealth", 4}};
    for (const auto& m : pawn50) spawn[m.key()] = m.value();
    w.RunToEnd("SpawnPawn", std::move(spawn));
    w.RunToEnd("SpawnPawn", {{"LivingID", 60}, {"PlayerLivingID", 2}, {"Health", 4}, {"MaxHealth", 4}});
    // Pawn() follows the ProxyObject of a spawned pawn, so the positions can be set only after
    // both spawn messages have run.
    Pawn(50).transform().SetPosition({0, 0, 0});
    Pawn(60).transform().SetPosition({10, 0, 0});
    // The heroes' objects stand for the players' sides.
    for (ClientPlayer* player : {&w.Local(), &w.Remote()})
      if (!player->ProxyAgent)
        player->ProxyAgent = engine::GameObject::Create("Hero")->AddComponent<WayriderProxy>();
    w.Local().ProxyAgent->transform().SetPosition({0, 0, -5});
    w.Remote().ProxyAgent->transform().SetPosition({10, 0, 5});
    // Card 101 in the local player's hand, its face shown.
    w.RunToEnd("CreateCard", {{"LivingID", 101}, {"PlayerLivingID", 1}, {"Location", 1}});
    w.RunToEnd("CardInfo", {{"LivingID", 101},
                            {"PlayerLivingID", 1},
                            {"Definition", "card-101"},
                            {"BBVariables", {{"VariablesMap", {{"CardType", 2}}}}},
                            {"Location", 1}});
    spark = Template("Spark", false);
    loop = Template("Loop", true);
    engine::Ref<ClientProxy> proxy(&Pawn(agent));
    owner = dynamic_cast<CardBehaviourTree*>(proxy->gameObject().AddComponent("TestCardTrigger").get());
    bj::array variables;
    owner->SetGraph(pg::ReadGraphValue(
        bj::object{{"graphId", "g-pres"},
                   {"nodes", bj::array{bj::object{{"type", "ActionNode"}, {"task", std::move(task)}}}}}));
    proxy->Graphs.emplace_back(owner);
    owner->Initialize();
    // Board() reaches the blackboard through the task of node 0, so the graph has to be set before
    // the templates can be bound.
    Board().AddVariable("Spark", std::any(spark));
    Board().AddVariable("Loop", std::any(loop));
  }
  ~PresentationWorld() { BattleSceneUIEnabler::Visible() = true; }

  // A one-shot copy emits for 0.5 s and its last particles live 0.3 s more, which makes 0.8 s or
  // 40 frames of 0.02 s; the frame counts in the tests rest on these numbers. With playOnAwake off
  // the template itself stays silent, and a copy plays only when it is told to.
  static PS Template(const std::string& name, bool looping) {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(name);
    PS ps = go->AddComponent<engine::ParticleSystem>();
    ps->main().loop = looping;
    ps->main().duration = 0.5f;
    ps->main().startLifetime = 0.3f;
    ps->main().playOnAwake = false;
    return ps;
  }
  // Finds cards as well as pawns, trying the card first, so a test can use card 101 as its agent.
  // The id must belong to one of the two, because the result is dereferenced without a test.
  ClientProxy& Pawn(int32_t id) {
    if (auto card = w.hub->NetState().FindNetObject<ClientCard>(id)) return *card->ProxyObject;
    return *w.hub->NetState().FindNetObject<ClientPawn>(id)->ProxyObject;
  }
  pg::Blackboard& Board() { return *Task().blackboard(); }
  // Looks at node 0 alone and needs an action task there. After a test sets a graph that starts
  // with a sequencer, this and Board() can't be used any more.
  pg::ActionTask& Task() { return *dynamic_cast<pg::ActionTask*>(owner->graph()->node(0)->task()); }
  CatalogueTaskAccess& Access() { return dynamic_cast<CatalogueTaskAccess&>(Task()); }

  // The live copies of a template (scene roots named after it).
  int Copies(const std::string& name) {
    // Counts active scene roots whose name starts with the given name and holds the clone suffix,
    // which leaves out the template itself. A copy parented to another object, such as an attack
    // effect under its pawn, is not a root and isn't counted.
    int n = 0;
    for (const auto& go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      if (go && go->activeSelf() && go->name().rfind(name, 0) == 0 &&
          go->name().find("(Clone)") != std::string::npos && go->GetComponent<engine::ParticleSystem>())
        ++n;
    return n;
  }
  // Ticks the task until it ends (at most `frames` frames); the number of
  // frames that ran.
  int Run(pg::Status& s, int frames = 2000, float dt = 0.02f) {
    // The first execution is not counted, so a task that ends in its execute step gives 0, and
    // otherwise the result times dt is the time that passed. The default limit of 2000 frames of
    // 0.02 s is 40 s, longer than the 30 s bound on waits for effects, so such a wait ends by its
    // own bound and not by this limit.
    s = Task().ExecuteAction();
    int i = 0;
    for (; i < frames && s == pg::Status::Running; ++i) {
      w.Frame(dt);
      s = Task().ExecuteAction();
    }
    return i;
  }
  int Warnings() const { return w.LinesAt(Tolvar::Log::Level::Warn); }
};

// Writes a field's value as a reference to a blackboard variable, so the graph can name an engine
// object, such as a particle template, that JSON itself can't hold.
bj::object Bound(const char* var) { return bj::object{{"$var", var}}; }

// A case is stopped by one of three things: a hidden scene, the owner-only field on the opponent's
// pawn, or a looping template given to the one-shot task. Success from the first execution
// together with no copies shows that the guard acts before anything is spawned and doesn't fail
// the graph.
TEST(PresentationTaskTest, GuardsEndTheTaskAtOnceAndShowNothing) {
  struct Case {
    const char* what;
    bj::object task;
    bool hide;
    int32_t agent;
  };
  const std::vector<Case> cases{
      {"one-shot, scene hidden",
       {{"class", "PlayParticlesAtPosition"}, {"ParticleSystem", Bound("Spark")}},
       true,
       50},
      {"one-shot, opponent's object",
       {{"class", "PlayParticlesAtPosition"}, {"ParticleSystem", Bound("Spark")}, {"OnlyPlayForOwner", true}},
       false,
       60},
      {"looping, scene hidden",
       {{"class", "PlayLoopingParticlesAtTarget"},
        {"ParticleSystem", Bound("Loop")},
        {"LoopableVFX", Bound("LoopableVFX")}},
       true,
       50},
      {"looping, opponent's object",
       {{"class", "PlayLoopingParticlesAtTarget"},
        {"ParticleSystem", Bound("Loop")},
        {"LoopableVFX", Bound("LoopableVFX")},
        {"OnlyPlayForOwner", true}},
       false,
       60},
      {"projectile, scene hidden",
       {{"class", "ShootObjectsAtTarget"}, {"ParticleSystem", Bound("Spark")}, {"Target", bj::array{60}}},
       true,
       50},
      {"projectile, opponent's object",
       {{"class", "ShootObjectsAtTarget"},
        {"ParticleSystem", Bound("Spark")},
        {"Target", bj::array{50}},
        {"OnlyPlayForOwner", true}},
       false,
       60},
      {"one-shot, looping template",
       {{"class", "PlayParticlesAtPosition"}, {"ParticleSystem", Bound("Loop")}},
       false,
       50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PresentationWorld pw(c.task, c.agent);
    // Set after the world is built, because its constructor makes the scene visible.
    BattleSceneUIEnabler::Visible() = !c.hide;
    EXPECT_EQ(pw.Task().ExecuteAction(), pg::Status::Success);
    EXPECT_EQ(pw.Copies("Spark") + pw.Copies("Loop"), 0);
  }
  // The same tasks play for the owner when shown.
  PresentationWorld shown(cases[1].task, 50);
  // This run differs from the stopped case only in its agent, now the local player's pawn, so it
  // was the owner check and not the task's data that kept the effect away.
  EXPECT_EQ(shown.Task().ExecuteAction(), pg::Status::Success);
  EXPECT_EQ(shown.Copies("Spark"), 1);
}

TEST(PresentationTaskTest, AOneShotEffectIsLeftToDieOrHeldUntilItDies) {
  {
    PresentationWorld pw({{"class", "PlayParticlesAtPosition"}, {"ParticleSystem", Bound("Spark")}});
    EXPECT_EQ(pw.Task().ExecuteAction(), pg::Status::Success) << "not waiting: ends in its execute step";
    EXPECT_EQ(pw.Copies("Spark"), 1);
    // 60 frames of 0.02 s are 1.2 s, well past the 0.8 s that a copy can live.
    pw.w.Frames(60, 0.02f);
    EXPECT_EQ(pw.Copies("Spark"), 0) << "the effect's object goes once it has died";
  }
  {
    PresentationWorld pw({{"class", "PlayParticlesAtPosition"},
                          {"ParticleSystem", Bound("Spark")},
                          {"ShouldWaitForParticleSystemToEnd", true}});
    pg::Status s;
    const int frames = pw.Run(s);
    EXPECT_EQ(s, pg::Status::Success);
    // Emits for 0.5 s and its particles live 0.3 s more.
    EXPECT_GE(frames, 35);
    // The 0.8 s make 40 frames of 0.02 s; the range from 35 to 50 leaves room for the frames in
    // which the effect starts and its death is noticed.
    EXPECT_LE(frames, 50);
    // The wait asks for the destruction in its last tick; one more frame lets it take effect
    // before the copies are counted.
    pw.w.Frame(0.02f);
    EXPECT_EQ(pw.Copies("Spark"), 0);
    EXPECT_EQ(pw.Warnings(), 0);
  }
}

TEST(PresentationTaskTest, AWaitForAnEffectThatNeverDiesIsBoundedWithOneLine) {
  PresentationWorld pw({{"class", "PlayParticlesAtPosition"},
                        {"ParticleSystem", Bound("Spark")},
                        {"ShouldWaitForParticleSystemToEnd", true}});
  // A looping child keeps the one-shot effect alive for ever.
  engine::Ref<engine::GameObject> child = engine::GameObject::Create("Child");
  // The child hangs on the template, so each copy made from it has a looping child too. The root
  // itself stays non-looping and passes the task's check for looping templates, while
  // IsAlive(true) goes on counting the child.
  child->transform().SetParent(&pw.spark->transform(), false);
  child->AddComponent<engine::ParticleSystem>()->main().loop = true;
  pg::Status s;
  // 5000 frames of 0.1 s would allow 500 s, so the run can end near 30 s, after about 300 frames,
  // only through the bound on the wait.
  const int frames = pw.Run(s, 5000, 0.1f);
  EXPECT_EQ(s, pg::Status::Success);
  EXPECT_NEAR(frames * 0.1f, Presentation::kMaxEffectWaitSeconds, 0.5f);
  EXPECT_EQ(pw.Warnings(), 1);
  pw.w.Frame(0.02f);
  EXPECT_EQ(pw.Copies("Spark"), 0);
}

TEST(PresentationTaskTest, LoopingEffectsAreKeptUntilAStopEndsThemByItsKind) {
  PresentationWorld pw({{"class", "PlayLoopingParticlesAtTarget"},
                        {"ParticleSystem", Bound("Loop")},
                        {"LoopableVFX", Bound("LoopableVFX")}});
  // No target: one instance on the agent's own object; two runs keep two.
  EXPECT_EQ(pw.Task().ExecuteAction(), pg::Status::Success);
  // Makes the same task object ready for a second run. The list is kept on the blackboard and not
  // in the task, so it outlives the reset.
  pw.Task().Reset();
  EXPECT_EQ(pw.Task().ExecuteAction(), pg::Status::Success);
  // The test bound no variable of this name: the first run put the list on the blackboard and the
  // second added to it. The value is a reference to a shared list, hence the check of both the
  // pointer and the list behind it.
  auto* list = pw.Board().GetValue<LoopableVFXList>("LoopableVFX");
  ASSERT_TRUE(list && *list);
  ASSERT_EQ((*list)->size(), 2u);
  EXPECT_EQ(pw.Copies("Loop"), 2);

  // endsAtOnce tells whether the stop task succeeds in its first execution. The two kinds that let
  // the graph go on do, while the holding kind runs until the stopped effects have died.
  struct Case {
    VFXKillType kill;
    bool endsAtOnce;
  };
  for (const Case& c :
       {Case{VFXKillType::StopAndMoveToNextNode, true}, Case{VFXKillType::KillImmediately, true},
        Case{VFXKillType::StopKillAndHoldUpNode, false}}) {
    SCOPED_TRACE(static_cast<int>(c.kill));
    PresentationWorld stop({{"class", "StopAndKillLoopingParticles"},
                            {"LoopableVFX", Bound("LoopableVFX")},
                            {"KillType", static_cast<int>(c.kill)}});
    auto started = std::make_shared<std::vector<PS>>();
    // The copies are made with Spawn directly, so these cases test the stop task without depending
    // on the task that starts looping effects.
    for (int i = 0; i < 2; ++i)
      started->push_back(Presentation::Spawn(*stop.loop, {}, engine::Quaternion::identity()));
    stop.Board().AddVariable("LoopableVFX", std::any(LoopableVFXList(started)));
    stop.w.Frames(5, 0.02f);  // they have live particles
    EXPECT_EQ(stop.Task().ExecuteAction() == pg::Status::Success, c.endsAtOnce);
    pg::Status s = stop.Task().status();
    // For the kinds that end at once this loop does nothing; the holding kind gets up to 100
    // frames, or 2 s, for particles that live 0.3 s.
    for (int i = 0; i < 100 && s == pg::Status::Running; ++i) {
      stop.w.Frame(0.02f);
      s = stop.Task().ExecuteAction();
    }
    EXPECT_EQ(s, pg::Status::Success);
    // 30 frames are 0.6 s, twice the lifetime of the particles, so copies that were merely stopped
    // have died by now as well.
    stop.w.Frames(30, 0.02f);
    EXPECT_EQ(stop.Copies("Loop"), 0);
    // The stop task empties the list but leaves the variable in place, unlike
    // KillLoopingParticles, which removes the variable itself.
    auto* emptied = stop.Board().GetValue<LoopableVFXList>("LoopableVFX");
    ASSERT_TRUE(emptied && *emptied);
    EXPECT_TRUE((*emptied)->empty());
  }
}

TEST(PresentationTaskTest, KillingLoopingEffectsRemovesEveryListNamedForThem) {
  PresentationWorld pw({{"class", "PlayFizzleVFX"}});
  pg::Blackboard& bb = pw.Board();
  // The four names hold the marker as the whole name, at the end, at the start and in the middle,
  // so a test for equality or for a prefix alone would leave some of them behind.
  for (const char* name : {"LoopableVFX", "MyLoopableVFX", "LoopableVFXTail", "xLoopableVFXy"}) {
    auto list = std::make_shared<std::vector<PS>>();
    list->push_back(Presentation::Spawn(*pw.loop, {}, engine::Quaternion::identity()));
    bb.AddVariable(name, std::any(LoopableVFXList(list)));
  }
  // Has the right type but not the name, while the next variable has the name but not the type.
  // Both must match before a variable is removed.
  bb.AddVariable("Effects", std::any(LoopableVFXList(std::make_shared<std::vector<PS>>())));
  bb.AddVariable("LoopableVFXCount", std::any(int32_t{3}));
  KillLoopingParticles(bb);
  for (const char* gone : {"LoopableVFX", "MyLoopableVFX", "LoopableVFXTail", "xLoopableVFXy"})
    EXPECT_FALSE(bb.GetVariable(gone)) << gone;
  EXPECT_TRUE(bb.GetVariable("Effects"));
  EXPECT_TRUE(bb.GetVariable("LoopableVFXCount")) << "a variable of another type stays";
  // The effects are left to die by themselves, so the copies are counted only after 0.6 s, longer
  // than their 0.3 s particles live.
  pw.w.Frames(30, 0.02f);
  EXPECT_EQ(pw.Copies("Loop"), 0);
}

// A projectile task on pawn 50 shooting at pawn 60, with an impact; returns
// the frames it ran and counts the impacts made.
struct Volley {
  // The base that the tests extend: one projectile from the agent to pawn 60 with a flight of 0.2
  // s, or 10 frames of 0.02 s. The world binds Spark but not Impact, so a test that counts impacts
  // has to add that variable itself.
  bj::object task{{"class", "ShootObjectsAtTarget"},
                  {"ParticleSystem", Bound("Spark")},
                  {"DamageVFX", Bound("Impact")},
                  {"Target", bj::array{60}},
                  {"TravelTime", 0.2}};
};

TEST(PresentationTaskTest, VolleysRepeatWhileTheTaskHoldsItsGraph) {
  struct Case {
    const char* what;
    bj::object extra;
    int impacts;
    bool endsAtOnce;
  };
  // Repetitions depend on the task holding its graph: with HoldUpAction off, a count of 3 still
  // gives one volley. Counts of 0 and -2 both give none and end in the first execution, so a
  // negative number can't turn into a long loop.
  const std::vector<Case> cases{
      {"three volleys",
       {{"ProjectileRepetitionCount", 3}, {"WaitTimeBetweenProjectileSequences", 0.5}},
       3,
       false},
      {"not holding: one volley", {{"ProjectileRepetitionCount", 3}, {"HoldUpAction", false}}, 1, true},
      {"no volley", {{"ProjectileRepetitionCount", 0}}, 0, true},
      {"a negative count is none", {{"ProjectileRepetitionCount", -2}}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bj::object task = Volley{}.task;
    // The extra fields are written over the base task, so each case states only what differs from
    // a plain volley.
    for (const auto& m : c.extra) task[m.key()] = m.value();
    PresentationWorld pw(task);
    PS impact = PresentationWorld::Template("Impact", false);
    pw.Board().AddVariable("Impact", std::any(impact));
    // An impact is counted when a copy shows up after a frame without one. One impact seen over
    // many frames therefore counts once, and so would two that overlap.
    int impacts = 0;
    bool seen = false;
    pg::Status s = pw.Task().ExecuteAction();
    EXPECT_EQ(s == pg::Status::Success, c.endsAtOnce);
    // The frames go on for 8 s even after the task has ended, because the volley that isn't held
    // still has to land its impact; the task itself is ticked only while it runs.
    for (int i = 0; i < 400; ++i) {
      const bool now = pw.Copies("Impact") > 0;
      if (now && !seen) ++impacts;
      seen = now;
      pw.w.Frame(0.02f);
      if (s == pg::Status::Running) s = pw.Task().ExecuteAction();
    }
    EXPECT_EQ(s, pg::Status::Success);
    EXPECT_EQ(impacts, c.impacts);
    EXPECT_EQ(pw.Copies("Spark"), 0);
  }
}

TEST(PresentationTaskTest, AProjectileFollowsItsSwerveCurveOnTheFrameClock) {
  bj::object task = Volley{}.task;
  task["TravelTime"] = 1.0;
  task["CurveScale"] = 2.0;
  // Sideways out and back: 1 at the middle of the path.
  task["SwerveCurve"] = bj::array{bj::array{0, 0, 0, 0}, bj::array{0.5, 1, 0, 0}, bj::array{1, 0, 0, 0}};
  PresentationWorld pw(task);
  ASSERT_EQ(pw.Task().ExecuteAction(), pg::Status::Running);
  engine::Ref<engine::GameObject> shot;
  // The template is an active root named Spark as well, so the copy is picked by its full name.
  // There is a single shot, as the volley has one target.
  for (const auto& go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (go->name() == "Spark(Clone)" && go->activeSelf()) shot = go;
  ASSERT_TRUE(shot);
  // Half the travel time later the projectile is half way along the line
  // from (0,0,0) to (10,0,0) and pushed sideways by CurveScale.
  for (int i = 0; i < 24; ++i) pw.w.Frame(0.02f);
  // The 24 frames are 0.48 s of a flight of 1 s, which puts the projectile near x = 4.8; the
  // tolerance of 0.45 around 5 covers that.
  const engine::Vector3 mid = shot->transform().position();
  EXPECT_NEAR(mid.x, 5.0f, 0.45f);
  // The curve's value of 1 times the CurveScale of 2 is a push of 2. Adding the sizes of y and z
  // leaves open which of these axes is the sideways one.
  EXPECT_NEAR(std::abs(mid.z) + std::abs(mid.y), 2.0f, 0.3f);
  // Straight (no curves): on the line.
  bj::object straight = Volley{}.task;
  straight["TravelTime"] = 1.0;
  PresentationWorld line(straight);
  ASSERT_EQ(line.Task().ExecuteAction(), pg::Status::Running);
  for (int i = 0; i < 24; ++i) line.w.Frame(0.02f);
  for (const auto& go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (go->name() == "Spark(Clone)" && go->activeSelf()) {
      // Without curves the x position is the same as before, but z has to stay at 0: the swerve
      // alone moves a projectile off its line.
      EXPECT_NEAR(go->transform().position().x, 5.0f, 0.45f);
      EXPECT_NEAR(go->transform().position().z, 0.0f, 0.05f);
    }
}

TEST(PresentationTaskTest, ATravelTimeThatIsNotPositiveLandsAtOnce) {
  // Each value would break a plain division in its own way: zero gives no finite fraction, a
  // negative time runs backwards, NaN spreads into the position, and with infinity the projectile
  // would never arrive. A fraction of 1 lands it at once.
  for (float travel : {0.0f, -1.0f, std::nanf(""), INFINITY}) EXPECT_EQ(FlightFraction(0.02f, travel), 1.0f);
  // The ordinary case: 0.5 s of a travel time of 2 s is a quarter of the way.
  EXPECT_FLOAT_EQ(FlightFraction(0.5f, 2.0f), 0.25f);
}

TEST(PresentationTaskTest, TheAttackerStrikesOnlyOnceTheDefenderHasReacted) {
  PresentationWorld attacker(
      {{"class", "WaitForCombatantToFinish"}, {"Target", bj::array{60}}, {"IsAttacker", true}});
  EXPECT_EQ(attacker.Task().ExecuteAction(), pg::Status::Running);
  // Ten frames without a reaction show that the task waits for the permission and not merely for
  // some time to pass.
  attacker.w.Frames(10, 0.02f);
  EXPECT_EQ(attacker.Task().ExecuteAction(), pg::Status::Running) << "no permission yet";
  EXPECT_TRUE(attacker.w.Calls("PawnTrigger 50 PawnAttackAfterWait").empty());
  // The defender's reaction (not the attacker) raises the flag on each of
  // its target pawns, the attacker among them.
  const std::size_t before = attacker.w.Calls("PawnTrigger").size();
  auto* reactBb = attacker.Pawn(60).Blackboard();
  ASSERT_TRUE(reactBb);
  {
    // Pawn 60 gets a graph of its own with the reaction aimed at pawn 50, so the permission has to
    // cross from one graph on one object to another graph on another object.
    CardBehaviourTree* react = dynamic_cast<CardBehaviourTree*>(
        attacker.Pawn(60).gameObject().AddComponent("TestCardTrigger").get());
    react->SetGraph(pg::ReadGraphValue(
        bj::object{{"graphId", "g-react"},
                   {"nodes", bj::array{bj::object{{"type", "ActionNode"},
                                                  {"task", bj::object{{"class", "TriggerDamageReact"},
                                                                      {"Target", bj::array{50}},
                                                                      {"IsAttacker", false}}}}}}}));
    attacker.Pawn(60).Graphs.emplace_back(react);
    react->Initialize();
    auto* task = dynamic_cast<pg::ActionTask*>(react->graph()->node(0)->task());
    pg::Status s = task->ExecuteAction();
    // The reaction may take a few frames; the attacker's task isn't ticked in this loop.
    for (int i = 0; i < 10 && s == pg::Status::Running; ++i) {
      attacker.w.Frame(0.02f);
      s = task->ExecuteAction();
    }
    EXPECT_EQ(s, pg::Status::Success);
  }
  // The attacker's task has not run since before the reaction, so it must find the permission as a
  // value left on its blackboard and not as a call it has to catch in time.
  pg::Status s = attacker.Task().ExecuteAction();
  for (int i = 0; i < 5 && s == pg::Status::Running; ++i) {
    attacker.w.Frame(0.02f);
    s = attacker.Task().ExecuteAction();
  }
  EXPECT_EQ(s, pg::Status::Success);
  EXPECT_GT(attacker.w.Calls("PawnTrigger").size(), before);
  // Exactly one call: the ticks after the permission must not strike a second time.
  EXPECT_EQ(attacker.w.Calls("PawnTrigger 50 PawnAttackAfterWait").size(), 1u);
  EXPECT_FALSE(attacker.Board().GetVariable("PermittedToAttack")) << "the flag is removed after the strike";

  // Not the attacker, or against a player: at once, and the flag goes.
  for (bj::object task :
       {bj::object{{"class", "WaitForCombatantToFinish"}, {"Target", bj::array{60}}},
        bj::object{{"class", "WaitForCombatantToFinish"}, {"Target", bj::array{2}}, {"IsAttacker", true}}}) {
    // Two ways past the wait: the first task leaves IsAttacker unset, the second aims at id 2,
    // which is the opposing player and not a pawn.
    PresentationWorld pw(task);
    // The flag is planted as false, so a task that did wait for it would still be running after
    // the three frames allowed below. It also shows that the flag is cleared away when there was
    // no wait.
    pw.Board().AddVariable("PermittedToAttack", std::any(false));
    pg::Status r;
    EXPECT_LE(pw.Run(r, 3), 1);
    EXPECT_EQ(r, pg::Status::Success);
    EXPECT_FALSE(pw.Board().GetVariable("PermittedToAttack"));
  }
}

TEST(PresentationTaskTest, AStrikeNobodyPermitsIsBoundedWithOneLine) {
  PresentationWorld pw(
      {{"class", "WaitForCombatantToFinish"}, {"Target", bj::array{60}}, {"IsAttacker", true}});
  pg::Status s;
  // Nothing in this world raises the permission. The limit of 1000 frames of 0.1 s is 100 s, so a
  // success means that the task gave up by its own bound and let the graph go on.
  pw.Run(s, 1000, 0.1f);
  EXPECT_EQ(s, pg::Status::Success);
  EXPECT_EQ(pw.Warnings(), 1);
}

TEST(GrantedDescriptionTest, AGrantedTextIsCountedLiterally) {
  struct Case {
    const char* card;
    const char* entry;
    const char* granted;
    bool same;
  };
  // The cases fix this rule: with numbers and the placeholder _ counting as equal, the entry is a
  // grant when it holds the granted text more often than the card's own text does. One Gain line
  // in both is 1 against 1 and gives false; a second line in the entry makes 2 against 1 and gives
  // true. Brackets, stars and dots stand for themselves, so the text .* doesn't match xyz.
  const std::vector<Case> cases{
      {"Strike.", "Strike.\nGain +_ power.", "Gain +_ power.", true},
      {"Strike.", "Strike.\nGain +3 power.", "Gain +_ power.", true},
      {"Strike.", "Strike.", "Gain +_ power.", false},
      // Granted text that would be a broken or runaway pattern.
      {"Ward.", "Ward.\n(+_) [aura", "(+_) [aura", true},
      {"Ward.", "Ward.", "(((((((((a*)*)*)*)*)*)*)*)*", false},
      {"Ward.", "Ward.\n.*", ".*", true},
      {"Ward.", "Ward.\nxyz", ".*", false},
      // Already in the card's own text once: not a grant yet; twice: it is.
      {"Gain +1 power.", "Gain +1 power.", "Gain +_ power.", false},
      {"Gain +1 power.", "Gain +1 power.\nGain +2 power.", "Gain +_ power.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " / " + c.granted);
    EXPECT_EQ(IsSamePatternAsTargetAndSourceText(c.card, c.entry, c.granted), c.same);
  }
  // Found matches don't overlap: aaaa has aa at positions 0 and 2, and the one at position 1 is
  // passed over.
  EXPECT_EQ(CountLiteral("aaaa", "aa"), 2u);
  // An empty text would match at each position without moving the search on, so it has to count as
  // 0.
  EXPECT_EQ(CountLiteral("abc", ""), 0u);
}

TEST(GrantedDescriptionTest, ValuesAddToTheLastNumbers) {
  struct Case {
    const char* text;
    std::vector<int32_t> values;
    const char* out;
  };
  // Values are lined up with the end of the text. With {4} only the 3 grows, to 7; with {1, 1} the
  // 2 and the 3 become 3 and 4. Two values for a single number give an empty result, not a partly
  // changed text, while an empty value list returns the text as it is. The step from 9 to 10
  // checks that a result may have more digits than the number it replaces.
  const std::vector<Case> cases{
      {"", {1}, ""},
      {"Deal 2 then 3.", {4}, "Deal 2 then 7."},
      {"Deal 2 then 3.", {1, 1}, "Deal 3 then 4."},
      {"Deal 2.", {1, 1}, ""},
      {"5 damage", {2}, "7 damage"},
      {"Gain 9", {1}, "Gain 10"},
      {"no numbers", {}, "no numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AggregateValuesOfTargetText(c.text, c.values), c.out);
  }
}

TEST(PresentationTaskTest, OrderedRepliesSkipEntriesWithoutAClientMessage) {
  PresentationWorld pw({{"class", "ProcessClientMessagesInOrder"}, {"MessageContainer", "Queued"}});
  auto queued = std::make_shared<std::vector<std::string>>();
  // The queue holds, in this order, a well-formed message with an unknown ID, a text that isn't
  // JSON and a valid update. The valid one comes last, so it plays only if the task gets past both
  // others.
  queued->push_back(R"({"ID":"NoSuchMessage","MessageIndex":-1})");
  queued->push_back("not json at all");
  queued->push_back(R"({"ID":"UpdatePlayer","LivingID":2,"Health":17})");
  // MessageContainer holds the variable's name as a plain string and not as a binding, so the task
  // looks up the list itself and the variable must have exactly that name.
  pw.Board().AddVariable("Queued", std::any(pg::ListRef<std::string>(queued)));
  pg::Status s;
  pw.Run(s, 200);
  EXPECT_EQ(s, pg::Status::Success);
  EXPECT_EQ(pw.w.Remote().Health(), 17) << "the known message after the unknown ones still plays";
}

TEST(PresentationTaskTest, FieldsTheGraphLeavesOutHaveTheirClassDefaults) {
  struct Case {
    const char* task;
    const char* field;
    bj::value written;
  };
  const std::vector<Case> cases{
      {"PlayParticlesAtPosition", "RotateForOpponent", true},
      {"PlayParticlesAtPosition", "TintIfVfxContainsChangeColorUtil", true},
      {"PlayParticlesAtPosition", "ShouldWaitForParticleSystemToEnd", false},
      {"PlayLoopingParticlesAtTarget", "RotateForOpponent", false},
      {"ShootObjectsAtTarget", "HoldUpAction", true},
      {"ShootObjectsAtTarget", "WaitForLiveParticlesToDie", true},
      {"ShootObjectsAtTarget", "ProjectileRepetitionCount", 1},
      {"ShootObjectsAtTarget", "TravelTime", 0.0},
      {"ShootParticlesAtBattleSceneComponents", "UseSelf", true},
      {"PawnToPlayerVFX", "PlayerTarget", 2},
      {"PlayPawnCombatEffects", "MinimumTravelTime", 0.1f},
      {"PlayPawnCombatEffects", "MaximumTravelTime", 0.4f},
      {"PlayAnimation", "transitTime", 0.25f},
      {"TriggerEvent", "OnlyLocal", true},
      {"PresentCard", "DeleteSelfWhenDone", true},
  };
  // Each task is read from a graph that gives nothing but its class and is then written out again,
  // so the defaults show up as ordinary JSON fields. No battle is needed for this, as the task
  // never runs.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.task) + "." + c.field);
    std::unique_ptr<pg::Graph> g = pg::ReadGraphValue(bj::object{
        {"graphId", "d"},
        {"nodes", bj::array{bj::object{{"type", "ActionNode"}, {"task", bj::object{{"class", c.task}}}}}}});
    const bj::value out = pg::WriteGraph(*g);
    const bj::object& task = out.at("nodes").as_array()[0].at("task").as_object();
    ASSERT_TRUE(task.contains(c.field));
    // Defaults such as 0.1 are held as floats and differ slightly from the same number as a
    // double, so these are compared with a tolerance; flags and counts have to be equal.
    if (c.written.is_double())
      EXPECT_NEAR(task.at(c.field).to_number<double>(), c.written.as_double(), 1e-6);
    else
      EXPECT_EQ(task.at(c.field), c.written);
  }
  // A default that doesn't fit the field's type is refused while the field list is parsed, before
  // a task could read it.
  EXPECT_THROW(TaskCatalogue::ParseFields("Count:int=x"), std::invalid_argument);
}

TEST(PresentationTaskTest, ScreenOffsetsMoveAPointByShareOfTheScreenMirroredForTheOpponent) {
  Corvane::Test::HubWorld w;
  // Width and height differ on purpose of the check: 10 percent is 100 pixels across but 50 pixels
  // up, so a mix-up of the two axes shows in the expected numbers.
  engine::Screen::SetResolution(1000, 500, false);
  engine::Ref<engine::GameObject> go = engine::GameObject::Create("Cam");
  engine::Ref<engine::Camera> cam = go->AddComponent<engine::Camera>();
  const engine::Vector3 p{0, 0, 10};
  const engine::Vector3 before = cam->WorldToScreenPoint(p);
  struct Case {
    std::vector<VFXOffset> offsets;
    bool mirror;
    float dx;
    float dy;
  };
  // Offsets add up, as Right 5 with Down 20 gives 50 and -100 pixels, and mirroring flips the sign
  // on either axis. Direction 9 is no known value and moves nothing, whatever its share.
  const std::vector<Case> cases{
      {{{OffsetDirection::Left, 10}}, false, -100, 0},
      {{{OffsetDirection::Left, 10}}, true, 100, 0},
      {{{OffsetDirection::Up, 10}}, false, 0, 50},
      {{{OffsetDirection::Up, 10}}, true, 0, -50},
      {{{OffsetDirection::Right, 5}, {OffsetDirection::Down, 20}}, false, 50, -100},
      {{{static_cast<OffsetDirection>(9), 50}}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offsets.size());
    // The moved world point is projected back through the same camera, so the result can be
    // compared in pixels with a tolerance of half a pixel.
    const engine::Vector3 after = cam->WorldToScreenPoint(OffsetOnScreen(p, c.offsets, c.mirror, *cam));
    EXPECT_NEAR(after.x - before.x, c.dx, 0.5f);
    EXPECT_NEAR(after.y - before.y, c.dy, 0.5f);
    EXPECT_NEAR(after.z, before.z, 1e-3f) << "at the same depth";
  }
}

TEST(PresentationTaskTest, APawnShootsAtTheOpponentsSideWithOneImpactThere) {
  PresentationWorld pw({{"class", "PawnToPlayerVFX"},
                        {"ParticleSystem", Bound("Spark")},
                        {"DamageVFX", Bound("Impact")},
                        {"Target", bj::array{50, 50}},
                        {"TravelTime", 0.1}});
  pw.Board().AddVariable("Impact", std::any(PresentationWorld::Template("Impact", false)));
  ASSERT_EQ(pw.Task().ExecuteAction(), pg::Status::Running);
  // The target list holds pawn 50 twice, and each entry sends its own projectile; both fly to the
  // same place and share one impact there.
  EXPECT_EQ(pw.Copies("Spark"), 2);
  int impacts = 0;
  // The ten frames are 0.2 s, twice the travel time, and an impact lives 0.8 s. The impact is thus
  // still in the scene for the position check after the loop, and taking the maximum would reveal
  // a second one in any frame.
  for (int i = 0; i < 10; ++i) {
    pw.w.Frame(0.02f);
    impacts = std::max(impacts, pw.Copies("Impact"));
  }
  EXPECT_EQ(impacts, 1);
  for (const auto& go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (go->name() == "Impact(Clone)") {
      // (10, 0, 5) is where the world put the opposing hero's object, not the place of pawn 60,
      // which stands at z = 0.
      EXPECT_NEAR(go->transform().position().x, 10.0f, 1e-3f) << "at the opponent's side";
      EXPECT_NEAR(go->transform().position().z, 5.0f, 1e-3f);
    }
}

TEST(PresentationTaskTest, AColourFadeWithoutATimeGivesTheEndColourAtOnce) {
  // The values 0 and -1 leave no time to fade over, while 0.1 s takes about five frames of 0.02 s.
  // All three have to finish on the target colour.
  for (double last : {0.0, -1.0, 0.1}) {
    SCOPED_TRACE(last);
    PresentationWorld pw({{"class", "LerpShaderColor"},
                          {"VariableName", "_Tint"},
                          {"TargetColour", bj::object{{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}}},
                          {"TimeItShouldLast", last}});
    engine::Ref<engine::Material> mat = engine::Material::Create(engine::Shader::Create(
        "Tinted", {engine::ShaderProperty{"_Tint", engine::ShaderPropertyType::Color, {}}}));
    // The start is pure blue and the target pure red, so red at 1 and blue at 0 prove that the
    // fade went all the way.
    mat->SetColor("_Tint", engine::Color{0, 0, 1, 1});
    auto renderer = pw.Pawn(50).gameObject().AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials({mat});
    pg::Status s;
    const int frames = pw.Run(s, 50);
    EXPECT_EQ(s, pg::Status::Success);
    // One comparison checks both directions: a fade without a time ends within one frame, and the
    // timed one must take longer than that.
    EXPECT_EQ(frames <= 1, last <= 0.0);
    const engine::Color c = renderer->materials()[0]->GetColor("_Tint");
    EXPECT_NEAR(c.r, 1.0f, 1e-4f);
    EXPECT_NEAR(c.b, 0.0f, 1e-4f);
  }
}

TEST(PresentationTaskTest, APowerfulPawnsImpactIsChosenAnewOnEveryRun) {
  struct Case {
    int power;
    const char* played;
  };
  // Power 9 gets the special impact and power 5 the ordinary one, so the limit lies above 5 and no
  // higher than 9.
  for (const Case& c : {Case{9, "Big"}, Case{5, "Spark"}, Case{1, "Spark"}}) {
    SCOPED_TRACE(c.power);
    PresentationWorld pw({{"class", "PlayPawnImpactVfx"},
                          {"ParticleSystem", Bound("Spark")},
                          {"PowerfulPawnImpactVfx", Bound("Big")}},
                         50, {{"Power", c.power}});
    pw.Board().AddVariable("Big", std::any(PresentationWorld::Template("Big", false)));
    EXPECT_EQ(pw.Task().ExecuteAction(), pg::Status::Success);
    EXPECT_EQ(pw.Copies(c.played), 1);
    // The sum of one shows that the special impact replaces the ordinary one and isn't played on
    // top of it.
    EXPECT_EQ(pw.Copies("Big") + pw.Copies("Spark"), 1);
  }
}

TEST(PresentationTaskTest, AnAttackEffectsTravelTimeNeverDividesByZeroOrRunsBackwards) {
  struct Case {
    float target, reference, field, expected;
  };
  // The time grows in a straight line: minTime + (maxTime - minTime) * (target - 2 * field) /
  // (reference - 2 * field). For target 22, reference 12 and field 1 that is 0.1 + 0.3 * 20 / 10 =
  // 0.7. With target 0 and field 3 it would be 0.1 - 0.3 = -0.2, which falls back to 0.1.
  const std::vector<Case> cases{
      {2.0f, 12.0f, 1.0f, 0.1f},    // at twice the field offset: the minimum
      {12.0f, 12.0f, 1.0f, 0.4f},   // at the reference distance: the maximum
      {22.0f, 12.0f, 1.0f, 0.7f},   // beyond it: not clamped
      {5.0f, 2.0f, 1.0f, 0.1f},     // reference at twice the offset: no division by zero
      {0.0f, 12.0f, 3.0f, 0.1f},    // a time of 0 or less
      {-50.0f, 12.0f, 1.0f, 0.1f},  // far below: the minimum, not a negative time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_NEAR(AdjustedTravelTime(0.1f, 0.4f, c.target, c.reference, c.field), c.expected, 1e-5f);
  }
  // Here the reference equals twice the offset and the minimum is 0, so the fallback is 0 itself.
  // FlightFraction accepts that and lands the effect at once.
  EXPECT_EQ(AdjustedTravelTime(0.0f, 0.4f, 0.0f, 2.0f, 1.0f), 0.0f);
}

TEST(PresentationTaskTest, DamageIsSizedByItsThresholds) {
  struct Case {
    int damage;
    GameConstants::DamageType size;
  };
  // The pairs 2 and 3, and 4 and 5, stand on either side of a threshold: up to 2 is small, 3 and 4
  // are medium, and from 5 on the damage is large with no upper end.
  for (const Case& c :
       {Case{0, GameConstants::DamageType::Small}, Case{2, GameConstants::DamageType::Small},
        Case{3, GameConstants::DamageType::Medium}, Case{4, GameConstants::DamageType::Medium},
        Case{5, GameConstants::DamageType::Large}, Case{40, GameConstants::DamageType::Large}}) {
    SCOPED_TRACE(c.damage);
    EXPECT_EQ(DamageSize(c.damage), c.size);
  }
}

TEST(PresentationTaskTest, AReachedNodeReusesItsTaskAndARoutineDoesNotEndItTwice) {
  PresentationWorld pw({{"class", "ShootObjectsAtTarget"},
                        {"ParticleSystem", Bound("Spark")},
                        {"Target", bj::array{60}},
                        {"TravelTime", 0.05},
                        {"HoldUpAction", false}});
  // The address is kept to show that a reset graph node uses the same task object again. Whatever
  // a run leaves in the task must therefore be cleared by Reset and not by a new construction.
  pg::ActionTask* first = &pw.Task();
  EXPECT_EQ(pw.Task().ExecuteAction(), pg::Status::Success);
  // The flight runs on after the task has ended, and ends nothing when it lands.
  pw.w.Frames(20, 0.02f);
  // The 20 frames are 0.4 s, eight times the travel time of 0.05 s, so the projectile has landed
  // by now. The status must still be the one the task set when it ended.
  EXPECT_EQ(pw.Task().status(), pg::Status::Success);
  pw.Task().Reset();
  EXPECT_EQ(&pw.Task(), first);
  EXPECT_EQ(pw.Task().ExecuteAction(), pg::Status::Success);
}

// One card graph that shoots, waits for the hit, updates the struck pawn's
// numbers, shows its health and shakes the screen, read step by step.
TEST(PresentationTaskTest, AGraphWaitsForItsProjectileBeforeShowingTheHit) {
  // This task only gives the world a node 0 to be built with; the graph under test replaces it
  // below.
  PresentationWorld pw({{"class", "PlayFizzleVFX"}});
  // Children are named by their index in this array: the sequencer at 0 runs nodes 1 to 4 one
  // after the other, so a node that holds the graph delays all that follow it.
  bj::array nodes{
      bj::object{{"type", "Sequencer"}, {"children", bj::array{1, 2, 3, 4}}},
      bj::object{{"type", "ActionNode"},
                 {"task", bj::object{{"class", "ShootObjectsAtTarget"},
                                     {"ParticleSystem", Bound("Spark")},
                                     {"DamageVFX", Bound("Impact")},
                                     {"Target", bj::array{60}},
                                     {"TravelTime", 0.2},
                                     {"WaitForLiveParticlesToDie", false}}}},
      bj::object{{"type", "ActionNode"},
                 {"task", bj::object{{"class", "UpdatePawnVisuals"}, {"Target", bj::array{60}}}}},
      bj::object{{"type", "ActionNode"},
                 {"task", bj::object{{"class", "DisplayDamage"}, {"TargetCombatant", bj::array{60}}}}},
      bj::object{
          {"type", "ActionNode"},
          {"task", bj::object{{"class", "ShakeCamera"}, {"ShakeType", 2}, {"WhosScreenShouldShake", 1}}}},
  };
  // Taken while node 0 still is an action task. Board() goes through that node, and the new graph
  // has a sequencer in its place, so the reference is needed to add variables later.
  pg::Blackboard& bb = pw.Board();
  pw.owner->SetGraph(pg::ReadGraphValue(bj::object{{"graphId", "g-hit"}, {"nodes", std::move(nodes)}}));
  pw.owner->Initialize();
  bb.AddVariable("Impact", std::any(PresentationWorld::Template("Impact", false)));
  bb.AddVariable("Player", std::any(int32_t{1}));
  // The application's shaker with the large preset, and a camera rig
  // enrolled with it.
  auto shakes = engine::DataAsset::CreateInstance<PlayerPreferences>();
  shakes->SetName("PlayerPreferences");
  shakes->ShakeInfo = {{0.4f, 0.2f, GameConstants::ShakeType::Large}};
  Corvane::Test::AddGameApp({shakes}, [](CorvaneApp& app) {
    app.CameraShakeTracker = engine::GameObject::Create("Shaker")->AddComponent<CameraShakeTracker>();
  });
  engine::Ref<engine::GameObject> camObject = engine::GameObject::Create("Main");
  camObject->SetTag("MainCamera");
  camObject->transform().SetPosition({1.0f, 2.0f, 3.0f});
  camObject->AddComponent<CameraProxy>();
  camObject->AddComponent<CameraShakeEffect>();
  engine::Ref<engine::Camera> cam = camObject->AddComponent<engine::Camera>();
  // Recorded after the camera is placed and before the graph starts; any other position later on
  // counts as the shake.
  const engine::Vector3 rest = cam->transform().position();
  pw.w.Frames(2, 0.02f);  // the board settles first
  // The pawn's numbers may have been shown while the battle was set up, so the later checks
  // compare with this count and not with zero.
  const std::size_t shown = pw.w.Calls("PawnStatText 60").size();
  // Here the whole tree runs as a coroutine and the frames drive it, so the test doesn't tick the
  // tasks by hand as Run() does.
  engine::RoutineHandle run = pw.w.dialog->StartCoroutine(pw.owner->PlayBehaviourTree());

  // In flight: one projectile, no impact, nothing updated yet.
  pw.w.Frame(0.02f);
  EXPECT_EQ(pw.Copies("Spark"), 1);
  EXPECT_EQ(pw.Copies("Impact"), 0);
  EXPECT_EQ(pw.w.Calls("PawnStatText 60").size(), shown);
  // Landed: the impact plays, the struck pawn's numbers update, the screen
  // shakes for the large preset and the graph ends with the shake.
  bool shook = false;
  // 60 frames are 1.2 s, against a flight of 0.2 s and the short steps after it; the loop stops
  // early when the graph is done.
  for (int i = 0; i < 60 && run.running(); ++i) {
    pw.w.Frame(0.02f);
    // Once set, the flag stays set: the camera returns to its place, so looking only at the end
    // would miss the shake.
    shook = shook || cam->transform().position() != rest;
  }
  EXPECT_FALSE(run.running());
  // Exactly one more update than before the flight, and none was seen while the projectile was
  // still on its way.
  EXPECT_EQ(pw.w.Calls("PawnStatText 60").size(), shown + 1);
  EXPECT_TRUE(shook);
  EXPECT_EQ(cam->transform().position(), rest) << "the camera is back where it was";
}

// The hero power widget flies over a pawn only when the owner has one and
// the first target is a pawn; otherwise the task fails at once.
TEST(PresentationTaskTest, TheHeroPowerFliesToAPawnOnlyWithAWidgetAndAPawnTarget) {
  struct Case {
    const char* name;
    bool widget;
    bj::array targets;
    pg::Status status;
  };
  // The first target alone decides: {101, 60} fails although a pawn follows the card, and {60,
  // 101} succeeds although a card follows the pawn.
  const Case cases[] = {
      {"no widget", false, {60}, pg::Status::Failure},
      {"no target", true, {}, pg::Status::Failure},
      {"a card, not a pawn", true, {101, 60}, pg::Status::Failure},
      {"a pawn", true, {60, 101}, pg::Status::Success},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PresentationWorld pw(
        {{"class", "MoveAuraUIToPawn"}, {"TimeInSeconds", 0.5}, {"TargetToMoveTo", c.targets}});
    // The set holds player ids, and 1 is the owner of the agent pawn 50.
    if (c.widget) pw.w.show.HeroPowerWidgets.insert(1);
    pw.Task().ExecuteAction();
    // A single frame is enough for the success case too, although the move is given 0.5 s: the
    // task starts the flight and doesn't hold its graph until it is over.
    pw.w.Frame(0.02f);
    EXPECT_EQ(pw.Task().status(), c.status);
    EXPECT_EQ(pw.w.Calls("HeroPowerToPawn").size(), c.status == pg::Status::Success ? 1u : 0u);
  }
}

TEST(PresentationTaskTest, TheBenchPawnIsUpdatedForTheOwnersWidgetWithOneTargetPawn) {
  struct Case {
    const char* name;
    bool widget;
    bj::array targets;
    const char* call;
  };
  // A missing widget means no call at all. With a widget the owner's bench is updated in each
  // case, but the pawn id is passed only when the target list is exactly one pawn; otherwise a
  // dash stands in its place and the health and power changes still go through.
  const Case cases[] = {
      {"no widget", false, {60}, nullptr},
      {"one pawn", true, {60}, "BenchPawn 1 token-wolf 60 +2 -1"},
      {"a card is no pawn", true, {101}, "BenchPawn 1 token-wolf - +2 -1"},
      {"two targets", true, {60, 50}, "BenchPawn 1 token-wolf - +2 -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PresentationWorld pw({{"class", "UpdatePawnOnTheBenchDetails"},
                          {"PawnID", "token-wolf"},
                          {"Target", c.targets},
                          {"HealthBuff", 2},
                          {"PowerBuff", -1}});
    if (c.widget) pw.w.show.HeroPowerWidgets.insert(1);
    pg::Status s;
    pw.Run(s, 5);
    EXPECT_EQ(s, pg::Status::Success);
    const auto calls = pw.w.Calls("BenchPawn");
    // The whole list is compared, so a second call for the same run would show up as well.
    EXPECT_EQ(calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
  }
}

// The agent pawn's view springs from (0, 0, 0) towards (10, 0, 0).
TEST(PresentationTaskTest, MovementWaitsEndOnTheirFollowersConditionOrAtOnceWithoutOne) {
  struct Case {
    const char* name;
    bj::object task;
    bool follower;
    int frames;  // most frames the wait may take; -1: still waiting after 100
  };
  // The near case asks for a distance of 9, so the view has to cover just 1 of its 10 units. A
  // distance of 0 isn't reached within the 100 frames, which is why that task is still running at
  // the end.
  const Case cases[] = {
      {"no follower", {{"class", "WaitTillMovementStops"}}, false, 0},
      {"stops", {{"class", "WaitTillMovementStops"}}, true, 99},
      {"stopped", {{"class", "WaitTillCompletelyStopped"}}, true, 99},
      {"near", {{"class", "WaitTillCertainDistanceAwayFromTarget"}, {"DistanceFromTarget", 9.0}}, true, 99},
      {"distance 0",
       {{"class", "WaitTillCertainDistanceAwayFromTarget"}, {"DistanceFromTarget", 0.0}},
       true,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PresentationWorld pw(c.task);
    engine::Ref<SpringFollow> spring;
    // Without a follower for pawn 50 there is nothing to wait for, and the task must end in its
    // first execution with 0 frames.
    if (c.follower) {
      spring = engine::GameObject::Create("View")->AddComponent<SpringFollow>();
      pw.w.show.Followers[50] = spring;
      pw.w.Frame(0.02f);
      // The move starts before the task is first executed; a view already at rest would let the
      // waits for a standstill end at once.
      spring->MoveTo({10, 0, 0}, nullptr);
    }
    pg::Status s;
    const int frames = pw.Run(s, 100);
    if (c.frames < 0) {
      EXPECT_EQ(s, pg::Status::Running);
      // The checks below are about a wait that has ended, so the case that is expected to go on
      // stops here.
      continue;
    }
    EXPECT_EQ(s, pg::Status::Success);
    EXPECT_LE(frames, c.frames);
    if (std::string_view(c.name) == "near") {
      // The wait must end long before arrival: had it lasted until the view stopped, the spring
      // would be within 0.5 of its target.
      EXPECT_FALSE(spring->IsLessThanDistanceFromTarget(0.5f)) << "9 away is early";
    } else if (c.follower) {
      EXPECT_TRUE(spring->IsAtDestination());
    }
  }
}

// An application whose pawn effect tuning has a sword attack ("Bolt") with a
// small hit ("Hit") scaled 2 on pawns and 0.5 on players.
engine::Ref<CorvaneApp> SwordTuning() {
  auto effects = engine::DataAsset::CreateInstance<PawnEffectPreferences>();
  effects->SetName("PawnEffectPreferences");
  auto layout = engine::DataAsset::CreateInstance<PawnLayoutPreferences>();
  layout->SetName("PawnLayoutPreferences");
  engine::Ref<CorvaneApp> app = Corvane::Test::AddGameApp({effects, layout});
  // Each step that finds nothing returns an empty reference, and the tests assert on the result
  // before they execute their task.
  if (!app || !app->Preferences) return {};
  // The effect list holds handles in records: code sets it on the copy in force.
  engine::Ref<PawnEffectPreferences> inForce = app->Preferences->GetPreference<PawnEffectPreferences>();
  if (!inForce) return {};
  // The entry covers one attack kind and the low hit alone, which is why the tests that use it ask
  // for a sword and small damage.
  PawnCombatEffect sword;
  sword.PawnCombatType = SharedConstants::PawnCombatType::Sword;
  sword.PawnCombatVFX = PresentationWorld::Template("Bolt", false);
  sword.PawnCombatDamageEffectLow = PresentationWorld::Template("Hit", false);
  inForce->PawnCombatEffects = {sword};
  // Two scales that differ from each other and from 1 let a test read from a hit's size whether it
  // was made for a pawn or for a player.
  inForce->PawnAttackingPawnVFXScale = 2.0f;
  inForce->PawnAttackingPlayerVFXScale = 0.5f;
  return app;
}

// A trampler striking [blocker 60, player 2] sends no effect and no hit to the
// player; the hit on 60 is scaled for a pawn.
TEST(PresentationTaskTest, ATramplersAttackEffectAndHitSkipThePlayerBehindItsBlocker) {
  PresentationWorld pw({{"class", "PlayPawnCombatEffects"},
                        {"PawnCombatType", "Sword"},
                        {"Target", bj::array{60, 2}},
                        {"DamageType", "Small"}});
  auto pawn = pw.w.hub->NetState().FindNetObject<ClientPawn>(50);
  auto keywords = std::make_shared<KeywordList>();
  auto trample = std::make_shared<KeywordModel>();
  trample->Keyword = SharedConstants::KeyWords::Trample;
  keywords->push_back(trample);
  // The keyword goes straight into the variables of the attacking pawn and must be there before
  // the task is executed, since the effects are chosen in that first step.
  pawn->BBVariables->SetValue(SharedConstants::KeyWordsKey, keywords);
  engine::Ref<CorvaneApp> app = SwordTuning();
  ASSERT_TRUE(app);
  ASSERT_EQ(pw.Task().ExecuteAction(), pg::Status::Running);
  int bolts = 0;
  // The flying effects are children of the attacker and not scene roots, so Copies() would not
  // find them.
  for (engine::Transform* child : pw.Pawn(50).transform().children())
    if (child->gameObject().name() == "Bolt(Clone)") ++bolts;
  EXPECT_EQ(bolts, 1) << "one effect, for the blocker";
  std::vector<engine::Vector3> hits;
  // Ticks the task by hand for up to 0.8 s and stops as soon as it ends, so that the hit is still
  // in the scene when the roots are searched.
  for (int i = 0; i < 40 && pw.Task().status() == pg::Status::Running; ++i) {
    pw.w.Frame(0.02f);
    pw.Task().ExecuteAction();
  }
  for (const auto& go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (go->name() == "Hit(Clone)") hits.push_back(go->transform().localScale());
  EXPECT_EQ(pw.Task().status(), pg::Status::Success);
  // Comparing the list checks two things at once: there is a single hit, and its scale is the
  // pawn's 2 and not the player's 0.5.
  EXPECT_EQ(hits, std::vector<engine::Vector3>{engine::Vector3(2, 2, 2)}) << "the player behind is skipped";
}

// Pawn 50 strikes pawn 60 (10 to its right) with the tuning's sword: the
// bolt flies from the attacker and a small hit lands on 60, both raised by
// twice the attack offset (0.1 x 3) along the attacker's forward axis.
TEST(PresentationTaskTest, APawnsAttackEffectFliesToItsTargetAndTheHitLandsThere) {
  // Pawn 60 stands at (10, 0, 0) and the lift is 2 * 0.1 * 3 = 0.6; the unturned attacker's
  // forward axis is z, so the height appears there.
  const engine::Vector3 kLanding{10, 0, 0.6f};
  struct Case {
    const char* name;
    const char* kind;
    bool flies;
  };
  for (const Case& c :
       {Case{"a sword attack", "Sword", true}, Case{"a kind the tuning lacks", "Bite", false}}) {
    SCOPED_TRACE(c.name);
    // Equal minimum and maximum times fix the flight at 0.1 s, or five frames of 0.02 s, whatever
    // the distance works out to.
    PresentationWorld pw({{"class", "PlayPawnCombatEffects"},
                          {"PawnCombatType", c.kind},
                          {"Target", bj::array{60}},
                          {"DamageType", "Small"},
                          {"MinimumTravelTime", 0.1},
                          {"MaximumTravelTime", 0.1}});
    engine::Ref<CorvaneApp> app = SwordTuning();
    ASSERT_TRUE(app);
    // An attack kind without an entry in the tuning has nothing to fly or to wait for, so the task
    // succeeds at once and the graph isn't held.
    ASSERT_EQ(pw.Task().ExecuteAction(), c.flies ? pg::Status::Running : pg::Status::Success);
    engine::Transform* bolt = pw.Pawn(50).transform().Find("Bolt(Clone)");
    EXPECT_EQ(bolt != nullptr, c.flies) << "the bolt starts under the attacker";
    // Keeps the smallest distance over all frames, because the bolt doesn't stay at the target and
    // its last position alone could miss the landing.
    float nearest = 100.0f;
    int hits = 0;
    engine::Vector3 hitAt, hitScale;
    for (int i = 0; i < 20; ++i) {
      pw.w.Frame(0.02f);
      // Looked up again in each frame: the bolt is destroyed after its flight, and a pointer kept
      // from an earlier frame would dangle.
      if ((bolt = pw.Pawn(50).transform().Find("Bolt(Clone)")))
        nearest = std::min(nearest, (bolt->position() - kLanding).magnitude());
      for (const auto& go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (go->name() == "Hit(Clone)") {
          // Adds one for each frame in which a hit is in the scene, so the total tells that there
          // was a hit but not how many; its place and scale are kept from the last sighting.
          ++hits;
          hitAt = go->transform().position();
          hitScale = go->transform().localScale();
        }
    }
    EXPECT_EQ(pw.Task().status(), pg::Status::Success);
    if (!c.flies) {
      EXPECT_EQ(hits, 0);
      continue;
    }
    EXPECT_LT(nearest, 1e-3f) << "the bolt reached the target";
    EXPECT_GT(hits, 0);
    EXPECT_LT((hitAt - kLanding).magnitude(), 1e-3f);
    EXPECT_EQ(hitScale, (engine::Vector3{2, 2, 2}));
  }
}

TEST(PresentationTaskTest, ACardGraphRefreshesAndDestroysItsOwnCard) {
  {
    PresentationWorld pw({{"class", "UpdateDescriptionText"}}, 101);
    const std::size_t before = pw.w.Calls("Description 101").size();
    EXPECT_EQ(pw.Task().ExecuteAction(), pg::Status::Success);
    // One more than before the run: setting up the card has already described it, so the plain
    // count would say nothing about the task.
    EXPECT_EQ(pw.w.Calls("Description 101").size(), before + 1);
  }
  {
    // On a pawn the description task has no card to refresh.
    PresentationWorld pw({{"class", "UpdateDescriptionText"}}, 50);
    const std::size_t before = pw.w.Calls("Description").size();
    EXPECT_EQ(pw.Task().ExecuteAction(), pg::Status::Success);
    EXPECT_EQ(pw.w.Calls("Description").size(), before);
  }
  {
    PresentationWorld pw({{"class", "DeleteClientCard"}}, 101);
    EXPECT_EQ(pw.Task().ExecuteAction(), pg::Status::Success) << "the destruction runs on by itself";
    // The task has already ended, so these 2 s belong to the destruction it started, which goes on
    // without holding the graph.
    pw.w.Frames(40, 0.05f);
    auto card = pw.w.hub->NetState().FindNetObject<ClientCard>(101);
    // A destroyed card stays in the battle's state and can still be found by its id; what changes
    // is its location.
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Location(), SharedConstants::CardLocation::Destroyed);
  }
}

TEST(PresentationTaskTest, ACardsDescriptionTakesTheValueInAsManyPlaceholdersAsAsked) {
  struct Case {
    int32_t agent, value, count;
    std::vector<std::string> shown;
  };
  // The expected text for the largest count: the value is repeated 64 times and no more, so
  // INT32_MAX doesn't build a text of that length.
  const std::string many = "Description 101 with" + [] {
    std::string s;
    for (int i = 0; i < 64; ++i) s += " 5";
    return s;
  }();
  // A count of 0 leaves the description alone, while -1 makes the call with no values in it. On
  // pawn 50 the task finds no card and makes no call, yet it still succeeds.
  const std::vector<Case> cases{
      {101, 3, 2, {"Description 101 with 3 3"}},
      {101, 3, 0, {}},
      {101, 3, -1, {"Description 101 with"}},
      {101, 5, INT32_MAX, {many}},
      {50, 3, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.agent) + ": " + std::to_string(c.value) + " x " + std::to_string(c.count));
    PresentationWorld pw({{"class", "SetIntParametersInDescription"},
                          {"ParameterValue", c.value},
                          {"NumberOfOccurrencesInDefinition", c.count}},
                         c.agent);
    // Setting up card 101 describes it as well; clearing the record leaves just the calls made by
    // the task.
    pw.w.show.ClearCalls();
    EXPECT_EQ(pw.Task().ExecuteAction(), pg::Status::Success);
    EXPECT_EQ(pw.w.Calls("Description"), c.shown);
  }
}

// An effect at a named point of the battle scene plays where the board puts
// that point for the graph's player; a point the board lacks plays nothing.
TEST(PresentationTaskTest, AnEffectAtANamedScenePointPlaysThere) {
  using C = SharedConstants::BattleSceneComponents;
  for (const C component : {C::PlayerFieldCenter, C::ManaBar}) {
    SCOPED_TRACE(boost::describe::enum_to_string(component, "?"));
    PresentationWorld pw({{"class", "PlayParticlesAtBattleSceneComponents"},
                          {"ParticleSystem", Bound("Spark")},
                          {"BattleSceneComponent", static_cast<int32_t>(component)}});
    // The graph's player is set to 2 although the agent pawn belongs to player 1, so the point has
    // to be chosen by this variable and not by the pawn's owner.
    pw.Board().AddVariable("Player", std::any(int32_t{2}));
    // Points are kept by component and player together. ManaBar gets none, so that run must
    // succeed without making a copy.
    pw.w.show.ScenePoints[{C::PlayerFieldCenter, 2}] = {3, 0, 2};
    EXPECT_EQ(pw.Task().ExecuteAction(), pg::Status::Success);
    const bool shown = component == C::PlayerFieldCenter;
    EXPECT_EQ(pw.Copies("Spark"), shown ? 1 : 0);
    if (shown)
      for (const auto& go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (go && go->name().rfind("Spark(Clone)", 0) == 0) {
          EXPECT_EQ(go->transform().position(), (engine::Vector3{3, 0, 2}));
        }
  }
}

// A card's effects take its colour unless the task says otherwise; a
// player's object has no card colour to give.
TEST(PresentationTaskTest, EffectsTakeTheCardsColourWhenAsked) {
  struct Case {
    const char* what;
    bj::object task;
    int32_t agent;
    std::vector<std::string> tints;
  };
  const std::vector<Case> cases{
      {"a one-shot",
       {{"class", "PlayParticlesAtPosition"}, {"ParticleSystem", Bound("Spark")}},
       101,
       {"Tint Spark(Clone) Red"}},
      {"a one-shot, not asked",
       {{"class", "PlayParticlesAtPosition"},
        {"ParticleSystem", Bound("Spark")},
        {"TintIfVfxContainsChangeColorUtil", false}},
       101,
       {}},
      {"a projectile",
       {{"class", "ShootObjectsAtTarget"}, {"ParticleSystem", Bound("Spark")}, {"Target", bj::array{60}}},
       101,
       {"Tint Spark(Clone) Red"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PresentationWorld pw(c.task, c.agent);
    // Pawn() returns the general host, while the colour belongs to AgentProxy; casting the
    // reference throws if the agent is of another kind, so the case can't go on without its
    // colour.
    dynamic_cast<AgentProxy&>(pw.Pawn(c.agent)).Color = SharedConstants::Color::Red;
    pw.w.show.ClearCalls();
    pg::Status s{};
    pw.Run(s, 100);
    // One entry per tinted copy: the cases that ask for it, or leave the field at its default,
    // give exactly one, and the field set to false gives none.
    EXPECT_EQ(pw.w.Calls("Tint"), c.tints);
  }
}

// Each countered card stops a step nearer the camera than the one before,
// and the task holds its graph until the card is there.
TEST(PresentationTaskTest, CounteredCardsComeToTheCameraEachAStepNearer) {
  PresentationWorld pw({{"class", "MoveTargetToPosition"}, {"Target", bj::array{101}}});
  engine::Ref<engine::GameObject> camObject = engine::GameObject::Create("Main");
  camObject->SetTag("MainCamera");
  camObject->AddComponent<engine::Camera>();
  camObject->transform().SetPosition({0, 0, -10});
  pw.w.show.LoadFrames = 3;
  pw.w.show.ClearCalls();
  // The graph is played twice in the same world, so the step carries over from run to run: with
  // the camera at z = -10 the card stops first at z = 5, then at 4.5, half a unit nearer.
  for (const char* expected : {"CardToPoint 101 (0, 0, 5)", "CardToPoint 101 (0, 0, 4.5)"}) {
    SCOPED_TRACE(expected);
    engine::RoutineHandle run = pw.w.dialog->StartCoroutine(pw.owner->PlayBehaviourTree());
    int frames = 0;
    for (; frames < 50 && run.running(); ++frames) pw.w.Frame(0.02f);
    EXPECT_FALSE(run.running());
    // A task that didn't wait would let the graph end at once; at least two frames show that it
    // holds until the card has arrived.
    EXPECT_GE(frames, 2) << "held until the card is there";
    ASSERT_FALSE(pw.w.Calls("CardToPoint").empty());
    EXPECT_EQ(pw.w.Calls("CardToPoint").back(), expected);
  }
  // A pawn is no card: nothing moves and the graph goes on.
  PresentationWorld pawn({{"class", "MoveTargetToPosition"}, {"Target", bj::array{60}}});
  pawn.w.show.ClearCalls();
  EXPECT_EQ(pawn.Task().ExecuteAction(), pg::Status::Success);
  EXPECT_TRUE(pawn.w.Calls("CardToPoint").empty());
}

// Numbers a graph (or the server's variables) hands its presentation tasks:
// one that is not finite gives the field's default, one past the field's
// bounds is clamped, each with one warning naming the graph, the node and
// the field, however often the task reads it. (A constant past the range of
// its type already refuses the whole graph where it is read.)
TEST(GraphValueCheckTest, NumbersThatAreNotFiniteOrPastTheirBoundsAreRefusedOrClampedWithOneLine) {
  struct Case {
    const char* name;
    bj::object task;
    float variable;  // the value of the blackboard's "V", when the task binds a field to it
    const char* line;
    const char* shown;  // what the task shows with the value it used, or none
  };
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  bj::object volleys = Volley{}.task;
  // The count is far past its bound of 20, and the travel time of 0.02 s is one frame, which keeps
  // even the 20 volleys that remain within the 3000 frames of the run.
  volleys["ProjectileRepetitionCount"] = 1000000000;
  volleys["TravelTime"] = 0.02;
  bj::object curve = Volley{}.task;
  // JSON has no way to write NaN or infinity as a number, so such values come in through the
  // variable V; 3e38 still fits a float and can be written as a constant.
  curve["CurveScale"] = Bound("V");
  // The two kinds of treatment differ: a number that isn't finite gives the default 0, while a
  // finite one past a bound becomes that bound, so 3e38 turns into 30 and -1000000 into -1000.
  const Case cases[] = {
      {"a huge message duration",
       {{"class", "ShowGameMessage"}, {"LocID", "m"}, {"Duration", 3e38}},
       0.0f,
       "graph g-pres, node 0, ShowGameMessage.Duration: 3e+38 is past its bound 30; 30 is used instead",
       "Tooltip m 30.00s"},
      {"a NaN for the hero power's move time",
       {{"class", "MoveAuraUIToPawn"}, {"TimeInSeconds", Bound("V")}, {"TargetToMoveTo", bj::array{60}}},
       nan,
       "graph g-pres, node 0, MoveAuraUIToPawn.TimeInSeconds: nan is not a finite number; 0 is used instead",
       "HeroPowerToPawn"},
      {"a huge volley count, read at every volley", volleys, 0.0f,
       "graph g-pres, node 0, ShootObjectsAtTarget.ProjectileRepetitionCount: 1000000000 is past its bound "
       "20; "
       "20 is used instead",
       nullptr},
      {"an infinite curve scale", curve, inf,
       "graph g-pres, node 0, ShootObjectsAtTarget.CurveScale: inf is not a finite number; 0 is used instead",
       nullptr},
      {"a camera distance below its bound",
       {{"class", "PlayParticlesInCamCenter"}, {"ParticleSystem", Bound("Spark")}, {"DistanceFromCam", -1e6}},
       0.0f,
       "graph g-pres, node 0, PlayParticlesInCamCenter.DistanceFromCam: -1000000 is below its bound -1000; "
       "-1000 "
       "is used instead",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PresentationWorld pw(c.task);
    pw.Board().AddVariable("V", std::any(c.variable));
    pw.Board().AddVariable("Impact", std::any(PresentationWorld::Template("Impact", false)));
    pw.w.show.HeroPowerWidgets.insert(1);
    engine::Ref<engine::GameObject> camObject = engine::GameObject::Create("Main");
    camObject->SetTag("MainCamera");
    camObject->AddComponent<engine::Camera>();
    // Building the world may log as well, so the single warning is counted from here on.
    const int before = pw.Warnings();
    pg::Status s = pg::Status::Running;
    pw.Run(s, 3000);
    EXPECT_EQ(s, pg::Status::Success);
    ASSERT_EQ(pw.Warnings(), before + 1) << "one line, however often the task reads the field";
    std::string logged;
    for (const auto& l : pw.w.lines)
      if (l.level == Tolvar::Log::Level::Warn) logged = l.message;
    EXPECT_NE(logged.find(c.line), std::string::npos) << logged;
    if (c.shown) {
      const std::vector<std::string> calls = pw.w.Calls(c.shown);
      ASSERT_EQ(calls.size(), 1u) << c.shown;
      // The message must match in full, with the clamped 30 s in it; the hero power's call is
      // longer than its prefix and has to end with the replaced time of 0.
      EXPECT_TRUE(calls[0] == c.shown || calls[0].ends_with(" 0")) << calls[0];
    }
    // Destroyed at once, so the next case doesn't start with two objects tagged as the main
    // camera.
    engine::Object::DestroyImmediate(camObject);
  }
  // Bounds are checked when a field list is parsed: a low end above the high end is refused, and
  // so is an end that isn't a number.
  EXPECT_THROW(TaskCatalogue::ParseFields("Wait:float[5,1]"), std::invalid_argument);
  EXPECT_THROW(TaskCatalogue::ParseFields("Wait:float[a,1]"), std::invalid_argument);
  // The bounds stand in brackets after the type, low before high, and the default follows the
  // equals sign.
  const std::vector<CatalogueField> bounded = TaskCatalogue::ParseFields("Count:int[0,20]=1");
  ASSERT_EQ(bounded.size(), 1u);
  EXPECT_EQ(bounded[0].low, 0.0);
  EXPECT_EQ(bounded[0].high, 20.0);
  EXPECT_EQ(std::any_cast<int32_t>(bounded[0].defaultValue), 1);
}

// Such numbers neither hold the graph (and the battle's frames behind it)
// for good nor place an effect nowhere.
TEST(GraphValueCheckTest, AHugeOrInfiniteNumberNeitherHoldsTheGraphNorPlacesAnEffectNowhere) {
  const float inf = std::numeric_limits<float>::infinity();
  for (const auto& [what, field, value] :
       {std::tuple<const char*, const char*, bj::value>{"a huge wait between volleys",
                                                        "WaitTimeBetweenProjectileSequences", 3e38},
        {"a huge volley count", "ProjectileRepetitionCount", 1000000000},
        {"a huge travel time", "TravelTime", 3e38},
        {"an infinite wait between volleys", "WaitTimeBetweenProjectileSequences", Bound("V")}}) {
    SCOPED_TRACE(what);
    bj::object task = Volley{}.task;
    // With a single volley there would be no wait between volleys to test, so the count is 2. The
    // case's own field is written afterwards, which lets the count case replace it.
    task["ProjectileRepetitionCount"] = 2;
    task[field] = value;
    PresentationWorld pw(task);
    pw.Board().AddVariable("V", std::any(inf));
    pw.Board().AddVariable("Impact", std::any(PresentationWorld::Template("Impact", false)));
    pg::Status s = pg::Status::Running;
    const int frames = pw.Run(s, 3000);
    EXPECT_EQ(s, pg::Status::Success) << "the graph is held for good";
    // Staying below the limit of 3000 frames, which is 60 s, shows that the task ended by itself
    // and wasn't merely cut off by the loop.
    EXPECT_LT(frames, 3000);
  }
  // A huge curve scale: the projectile stays on finite points.
  bj::object task = Volley{}.task;
  task["TravelTime"] = 1.0;
  task["CurveScale"] = 3e38;
  task["SwerveCurve"] = bj::array{bj::array{0, 0, 0, 0}, bj::array{0.5, 1, 0, 0}, bj::array{1, 0, 0, 0}};
  PresentationWorld curve(task);
  ASSERT_EQ(curve.Task().ExecuteAction(), pg::Status::Running);
  // These 0.48 s of a 1 s flight bring the shot close to the middle, where the curve is at its
  // peak and a huge scale would push it furthest.
  for (int i = 0; i < 24; ++i) curve.w.Frame(0.02f);
  int shots = 0;
  for (const auto& go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (go->name() == "Spark(Clone)" && go->activeSelf()) {
      ++shots;
      const engine::Vector3 at = go->transform().position();
      EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z)) << at.x;
      EXPECT_LT(std::abs(at.y) + std::abs(at.z), 150.0f) << "within the bounded scale";
    }
  // The checks above run only for shots that were found, so the count makes sure that there was
  // one.
  EXPECT_EQ(shots, 1);
  // An infinite distance from the camera: the effect is on a finite point.
  PresentationWorld cam({{"class", "PlayParticlesInCamCenter"},
                         {"ParticleSystem", Bound("Spark")},
                         {"DistanceFromCam", Bound("V")}});
  cam.Board().AddVariable("V", std::any(inf));
  engine::Ref<engine::GameObject> camObject = engine::GameObject::Create("Main");
  camObject->SetTag("MainCamera");
  camObject->AddComponent<engine::Camera>();
  cam.Task().ExecuteAction();
  // The effect is parented to the camera, so it is looked up among the camera's children and not
  // among the scene roots.
  engine::Transform* effect = camObject->transform().Find("Spark(Clone)");
  ASSERT_TRUE(effect);
  const engine::Vector3 at = effect->position();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
  EXPECT_EQ(at, camObject->transform().position()) << "the distance falls back to none";
}

TEST(GrantedDescriptionTest, AGrantIsAddedOnceAndThenItsValuesAddUp) {
  // Id 999 belongs to no object in this battle; the grant to pawn 60 has to go through all the
  // same.
  PresentationWorld pw({{"class", "GrantTargetDynamicDescription"},
                        {"Target", bj::array{60, 999}},
                        {"TargetText", "Gain +_ power (x_)."},
                        {"AggregatableValues", bj::array{2}}});
  // The modified descriptions are kept by the class and not by this world, so they are cleared
  // before the test and again at its end to keep them out of other tests.
  CardInspect::ClearModifiedDescriptions();
  auto* card = dynamic_cast<AgentProxy*>(&pw.Pawn(60));
  ASSERT_TRUE(card);
  card->TolvarID = "card-60";
  // Without texts the keys stand for themselves: the card's own text is its
  // description key.
  EXPECT_EQ(pw.Task().ExecuteAction(), pg::Status::Success);
  ASSERT_TRUE(CardInspect::ModifiedDescription(60));
  // The value 2 fills the placeholder after the plus sign, while x_ keeps its underscore: one
  // value fills one place.
  EXPECT_EQ(*CardInspect::ModifiedDescription(60), "card-60_Desc\nGain +2 power (x_).");
  pw.Task().Reset();
  EXPECT_EQ(pw.Task().ExecuteAction(), pg::Status::Success);
  // On the second run the line is already there, so its last number takes the value on top: 2 + 2
  // = 4.
  EXPECT_EQ(*CardInspect::ModifiedDescription(60), "card-60_Desc\nGain +4 power (x_).")
      << "granted again: the last number grows, no second line";
  CardInspect::ClearModifiedDescriptions();
}

}  // namespace
}  // namespace Corvane
