/*
 * Runs a whole hero, with animator, fake blinking, brain and profile, on a test stage and checks
 * the brain from outside and through its fields. The fixture builds the hero once per test; the
 * tests then send events or call operations, advance the stage frame by frame and read the brain,
 * the animator parameters and the error log. Frame counts stand for game time at 0.02 s a frame,
 * so 50 frames are one second. Tests of chance draw many times from a seeded generator and compare
 * shares.
 */
#include "battle/scene/character/CharacterBehaviour.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graph/GraphReader.h"

#include "app/StageTestSupport.h"
#include "battle/scene/character/CharacterAnimationParams.h"
#include "battle/scene/character/CharacterTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "platform/graph/GraphOwner.h"

namespace Corvane {
namespace {

using Corvane::Test::EventNamed;
using Corvane::Test::FakeBlink;
using Corvane::Test::FakePoint;
using Corvane::Test::FakeSituation;
using Phase = SharedConstants::MainStatePhase;
using engine::Vector3;

// A curve from 0 to 1 over `seconds`.
engine::AnimationCurve Ramp(float seconds) {
  // Both keys carry the slope of the straight line between them, 2 for a ramp of 0.5 s, so the
  // curve rises evenly without easing.
  return engine::AnimationCurve(
      {{0.0f, 0.0f, 1.0f / seconds, 1.0f / seconds}, {seconds, 1.0f, 1.0f / seconds, 1.0f / seconds}});
}

LookAtCurveDef Curve(LookAtType type, float blinkChance = 0.0f) {
  LookAtCurveDef c;
  c.Type = type;
  c.BlinkChance = blinkChance;
  // The head takes twice as long as the eyes, so the tests run with eyes that arrive first.
  // Initialize follows once both curves are in place.
  c.HeadMovement = Ramp(0.5f);
  c.EyeMovement = Ramp(0.25f);
  c.Initialize();
  return c;
}

// One hero at the origin facing +z: animator, blinking, brain and profile;
// the head at (0, 1.6, 0), the eyes 0.05 to either side of it.
class CharacterBehaviourTest : public ::testing::Test {
 protected:
  CharacterBehaviourTest() {
    // A fixed seed makes the random choices the same on each run, so the checks on shares do not
    // fail now and then.
    engine::Random::InitState(20261228);
    hero = engine::GameObject::Create("Hero");
    // The hero stays inactive while its components and references are put together and is switched
    // on when the brain has its bones, curves and profile.
    hero->SetActive(false);
    animator = hero->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(Corvane::Test::HeroController());
    blink = hero->AddComponent<FakeBlink>();
    brain = hero->AddComponent<CharacterBehaviour>();
    profile = engine::DataAsset::CreateInstance<CharacterAnimationParams>();
    brain->_animationParams = profile;
    brain->Head = Bone("Head", {0.0f, 1.6f, 0.0f});
    brain->LEye = Bone("LEye", {-0.05f, 1.6f, 0.0f});
    brain->REye = Bone("REye", {0.05f, 1.6f, 0.0f});
    auto curves = std::make_shared<LookAtCurveSet>();
    // One curve per type in each list leaves the brain's random pick among fitting curves a single
    // result.
    for (LookAtType t : {LookAtType::Direct, LookAtType::Glance, LookAtType::Idle}) {
      curves->StartCurves.push_back(Curve(t));
      curves->StopCurves.push_back(Curve(t));
    }
    brain->_lookAtParams = curves;
    hero->SetActive(true);
    brain->Init(situation, {}, {}, true);
    // One frame passes before the test body, so each test starts with a hero that has been updated
    // once.
    stage.Frame();
  }

  // The bone hangs directly under the hero and is placed in its local space, so its local position
  // is also its position in character space.
  engine::Ref<engine::Transform> Bone(const std::string& name, Vector3 at) {
    auto bone = engine::GameObject::Create(name);
    bone->transform().SetParent(&hero->transform(), false);
    bone->transform().SetLocalPosition(at);
    return engine::Ref<engine::Transform>(&bone->transform());
  }

  // By default the point lies two units straight ahead at eye height, so looking at it needs no
  // turn.
  engine::Ref<FakePoint> Point(float level, Vector3 at = {0.0f, 1.6f, 2.0f}) {
    auto g = engine::GameObject::Create("Point");
    g->transform().SetLocalPosition(at);
    auto p = g->AddComponent<FakePoint>();
    p->level = level;
    return p;
  }

  // Frames until `done` holds; false after `seconds` of game time.
  bool RunFor(float seconds, const std::function<bool()>& done) {
    for (float t = 0.0f; t < seconds; t += Corvane::Test::Stage::kFrame) {
      if (done()) return true;
      stage.Frame();
    }
    // Checks once more after the last frame, which may be the one that fulfils the condition.
    return done();
  }

  std::vector<std::string> Errors() { return stage.log().Messages(Tolvar::Log::Level::Error); }

  // Declared first, so it is built before the hero's references and destroyed after them.
  Corvane::Test::Stage stage;
  std::shared_ptr<FakeSituation> situation = std::make_shared<FakeSituation>();
  engine::Ref<engine::GameObject> hero;
  engine::Ref<engine::Animator> animator;
  engine::Ref<FakeBlink> blink;
  engine::Ref<CharacterBehaviour> brain;
  engine::Ref<CharacterAnimationParams> profile;
};

// The table pairs the side and the active player with each phase. A hero acts when both flags
// agree, which the IsLocalActive check spells out.
TEST_F(CharacterBehaviourTest, GameStateFollowsThePhaseAndTheSide) {
  struct Case {
    bool local;
    bool localPlayerActive;
    Phase phase;
    int32_t attackers;
    CharacterGameState state;
  };
  // Attackers matter in the Main phase alone: two of them there mean Attacking, while three in
  // SecondMain still mean Active.
  const Case cases[] = {
      {true, true, Phase::Main, 0, CharacterGameState::Active},
      {true, true, Phase::SecondMain, 3, CharacterGameState::Active},
      {true, true, Phase::Main, 2, CharacterGameState::Attacking},
      {true, true, Phase::Defense, 0, CharacterGameState::Defending},
      {true, false, Phase::Main, 0, CharacterGameState::Awaiting},
      {true, true, Phase::TurnEnd, 0, CharacterGameState::None},
      // The remote hero's side acts exactly when the local player may not.
      {false, true, Phase::Main, 0, CharacterGameState::Awaiting},
      {false, false, Phase::Defense, 0, CharacterGameState::Defending},
      {false, false, Phase::Main, 1, CharacterGameState::Attacking},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "local " << c.local << ", local player active " << c.localPlayerActive << ", phase "
                 << static_cast<int>(c.phase) << ", attackers " << c.attackers);
    situation->localActive = c.localPlayerActive;
    situation->phase = c.phase;
    situation->attackers = c.attackers;
    // The side is handed over by Init, so the brain is set up again for each row.
    brain->Init(situation, {}, {}, c.local);
    EXPECT_EQ(brain->IsLocalActive(), c.local == c.localPlayerActive);
    EXPECT_EQ(brain->GetGameState(), c.state);
  }
  brain->Init(nullptr, {}, {}, true);
  EXPECT_EQ(brain->GetGameState(), CharacterGameState::None) << "no battle hub";
}

TEST_F(CharacterBehaviourTest, BattleFlagRisesWithTheFirstAssignmentAndFallsFourSecondsAfterTheLast) {
  std::vector<std::string> finished;
  auto signal = [&](const char* name) {
    brain->CharacterEventReceived(
        EventNamed(name), [&](const engine::Ref<CharacterEventID>& e) { finished.push_back(e->name()); });
  };
  // Two assignments and one withdrawal leave the counter at 1, which is enough to keep the flag
  // up.
  signal("EV_ASSIGNED_ATTACKER");
  signal("EV_ASSIGNED_ATTACKER");
  signal("EV_UNASSIGNED_ATTACKER");
  EXPECT_TRUE(brain->IsBattleState());
  EXPECT_EQ(brain->_battleItemCounter, 1);
  EXPECT_EQ(finished.size(), 3u) << "signals finish at once";
  EXPECT_TRUE(brain->_pendingEvents.empty()) << "signals never reach the graph";

  signal("EV_UNASSIGNED_ATTACKER");
  // 190 frames stay just short of the 4 s delay, so the flag must still be up.
  stage.Frames(190);  // 3.8 s
  EXPECT_TRUE(brain->IsBattleState());
  signal("EV_ASSIGNED_DEFENDER");  // a new assignment within the 4 s cancels the switch-off
  // 300 frames are 6 s: had the earlier switch-off not been cancelled, it would have struck by
  // now.
  stage.Frames(300);
  EXPECT_TRUE(brain->IsBattleState());
  signal("EV_UNASSIGNED_DEFENDER");
  // Leaves 0.2 s beyond the 4 s delay, so a frame more or less does not matter.
  EXPECT_TRUE(RunFor(4.2f, [&] { return !brain->IsBattleState(); }));

  signal("EV_UNASSIGNED_ATTACKER");  // withdrawing at 0 stays at 0
  EXPECT_EQ(brain->_battleItemCounter, 0);
  EXPECT_TRUE(brain->_battleDelay) << "the switch-off is started";

  // A turn change followed at once by an assignment: the pending counter
  // reset is cancelled and the flag stays up.
  signal("EV_TURN_CHANGED");
  // 10 frames are 0.2 s, well inside the 0.9 s before the counter reset, so the assignment comes
  // while the reset is still pending.
  stage.Frames(10);
  signal("EV_ASSIGNED_ATTACKER");
  EXPECT_EQ(brain->_battleItemCounter, 1);
  stage.Frames(300);
  EXPECT_TRUE(brain->IsBattleState());
  EXPECT_EQ(brain->_battleItemCounter, 1);

  // Left alone, the turn change resets the counter after 0.9 s.
  signal("EV_TURN_CHANGED");
  // 50 frames are 1 s, just past the reset, and the flag then needs its own 4 s to fall.
  stage.Frames(50);
  EXPECT_EQ(brain->_battleItemCounter, 0);
  EXPECT_TRUE(RunFor(4.2f, [&] { return !brain->IsBattleState(); }));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CharacterBehaviourTest, OtherEventsWaitForTheGraphAndReachItOnePerLateFrame) {
  for (const char* e : {"EV_A", "EV_B", "EV_C"}) brain->CharacterEventReceived(EventNamed(e), {});
  // Three frames would be enough to take all three events at one per frame, so the full queue
  // shows that none is taken.
  stage.Frames(3);
  ASSERT_EQ(brain->_pendingEvents.size(), 3u) << "without a graph nothing is taken";
  brain->_behaviourTree = hero->AddComponent<platform::graph::GraphOwner>();
  std::vector<std::string> left;
  for (int i = 0; i < 3; ++i) {
    // The front is read before the frame that removes it, which records the order in which events
    // leave the queue.
    left.push_back(brain->_pendingEvents.front()->name());
    stage.Frame();
    EXPECT_EQ(brain->_pendingEvents.size(), static_cast<std::size_t>(2 - i));
  }
  EXPECT_EQ(left, (std::vector<std::string>{"EV_A", "EV_B", "EV_C"}));

  bool called = false;
  // This event calls back at once and is not queued, although a graph owner is present by now.
  brain->CharacterEventReceived(EventNamed("EV_PAWN_ATTACK"),
                                [&](const engine::Ref<CharacterEventID>&) { called = true; });
  EXPECT_TRUE(called);
  EXPECT_TRUE(brain->_pendingEvents.empty());
}

// A designer graph reacts to the event it waits for with the character's
// operations; another event passes it by.
TEST_F(CharacterBehaviourTest, ADesignerGraphAnswersItsEventWithTheCharactersOperations) {
  // The sequence runs its second node only after its first succeeds, so the mood and the taunt
  // depend on the awaited event.
  auto owner = hero->AddComponent<platform::graph::GraphOwner>();
  owner->SetGraph(platform::graph::ReadGraph(R"({"graphId": "test.brain", "repeat": true, "nodes": [
      {"type": "Sequencer", "children": [1, 2]},
      {"type": "ConditionNode", "task": {"class": "CharacterEventIs", "Event": "EV_GO"}},
      {"type": "ActionNode", "task": {"class": "ActionList", "actions": [
        {"class": "CharacterSetMood", "Mood": "Impatient"}, {"class": "CharacterPlayEvent", "Event": "EV_TAUNT"}]}}]})"));
  ASSERT_TRUE(owner->graph());
  brain->_behaviourTree = owner;
  // The taunt must be listed in the profile, otherwise the action would log an error and play
  // nothing.
  profile->_supportedBodyEvents = {EventNamed("EV_TAUNT")};
  owner->StartBehaviour();
  // Two frames give the graph time to see the wrong event, and neither mood nor event state may
  // change.
  brain->CharacterEventReceived(EventNamed("EV_OTHER"), {});
  stage.Frames(2);
  EXPECT_EQ(brain->NextMood(), CharacterMood::Neutral);
  EXPECT_FALSE(brain->IsRunningEvent());
  brain->CharacterEventReceived(EventNamed("EV_GO"), {});
  // A single frame has to carry the event into the graph and run both actions of the list.
  stage.Frame();
  EXPECT_EQ(brain->NextMood(), CharacterMood::Impatient);
  EXPECT_TRUE(brain->IsRunningEvent()) << "the taunt plays";
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(CharacterBehaviourTest, MoodChangesEndOnTheBodyStateAndRespectEventsAndBlinking) {
  // Neutral to Impatient is the one pair given a transition animation, so the changes below can be
  // told apart by the "MoodTransition" flag.
  profile->_supportedMoodTransitions = {{CharacterMood::Neutral, CharacterMood::Impatient}};
  EXPECT_EQ(brain->_supportedMoods.size(), 3u) << "Neutral, Impatient and Battle have body states";

  brain->SetCharacterMood(CharacterMood::Worried, true, false);
  EXPECT_EQ(brain->NextMood(), CharacterMood::Neutral) << "no body state: refused";

  brain->SetCharacterMood(CharacterMood::Impatient, true, false);
  EXPECT_TRUE(brain->IsChangingMood());
  // The requested mood shows in NextMood at once, while CurrentMood follows when the body layer
  // has arrived.
  EXPECT_EQ(brain->CurrentMood(), CharacterMood::Neutral);
  EXPECT_EQ(animator->GetInteger("Mood"), 2);
  EXPECT_TRUE(animator->GetBool("MoodTransition")) << "the profile allows Neutral -> Impatient";
  ASSERT_TRUE(RunFor(1.0f, [&] { return !brain->IsChangingMood(); }));
  EXPECT_EQ(brain->CurrentMood(), CharacterMood::Impatient);
  EXPECT_EQ(animator->currentStateName(brain->_bodyLayer), "Impatient");
  EXPECT_FALSE(animator->GetBool("MoodTransition"));

  // Battle stops blink scheduling (the profile does not blink in battle) ...
  brain->SetCharacterMood(CharacterMood::Battle, true, false);
  EXPECT_FALSE(animator->GetBool("MoodTransition")) << "Impatient -> Battle has no transition animation";
  EXPECT_FALSE(blink->active);
  // ... and asking for the current mood mid-way lets the transition finish.
  brain->SetCharacterMood(CharacterMood::Impatient, true, false);
  // The request changes NextMood back, but the running transition still ends on Battle. The two
  // differ until another change is asked for.
  EXPECT_EQ(brain->NextMood(), CharacterMood::Impatient);
  ASSERT_TRUE(RunFor(1.0f, [&] { return !brain->IsChangingMood(); }));
  EXPECT_EQ(brain->CurrentMood(), CharacterMood::Battle);

  brain->SetCharacterMood(CharacterMood::Neutral, true, false);
  EXPECT_TRUE(blink->active) << "leaving battle restarts blinking";
  ASSERT_TRUE(RunFor(1.0f, [&] { return !brain->IsChangingMood(); }));

  // Refused while an event plays, accepted after it.
  auto taunt = EventNamed("EV_TAUNT");
  profile->_supportedBodyEvents = {taunt};
  // The event holds the body, so the mood request that follows is dropped and has to be made again
  // after the event.
  ASSERT_TRUE(brain->TriggerCharacterEvent(taunt));
  brain->SetCharacterMood(CharacterMood::Battle, false, false);
  EXPECT_EQ(brain->NextMood(), CharacterMood::Neutral);
  ASSERT_TRUE(RunFor(2.0f, [&] { return !brain->IsRunningEvent(); }));
  brain->SetCharacterMood(CharacterMood::Battle, false, false);
  EXPECT_EQ(brain->NextMood(), CharacterMood::Battle);

  // The reset takes effect without a frame passing: mood, change flag and animator parameter are
  // checked directly after it.
  brain->ResetCharacterMood();
  EXPECT_EQ(brain->CurrentMood(), CharacterMood::Neutral);
  EXPECT_FALSE(brain->IsChangingMood());
  EXPECT_EQ(animator->GetInteger("Mood"), 1);
  EXPECT_TRUE(Errors().empty());
}

// Expected shares come from the levels plus the weight of looking at nothing: 0.5, 0.3 and 0.2 add
// up to 1, so each weight is its own share.
TEST_F(CharacterBehaviourTest, RandomLooksWeighLevelsAgainstLookingAtNothing) {
  auto a = Point(0.5f);
  auto b = Point(0.3f);
  brain->AddPointOfInterest(a);
  brain->AddPointOfInterest(b);
  // Adding the first point again must change neither the list nor the number of subscribers.
  brain->AddPointOfInterest(a);
  EXPECT_EQ(brain->_pointsOfInterest.size(), 2u) << "listed once";
  EXPECT_EQ(a->subscribers, 1);
  int none = 0, first = 0, second = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    auto p = brain->GetPointOfInterest();
    if (!p)
      ++none;
    else if (p.component() == engine::Ref<engine::Component>(a))
      ++first;
    else
      ++second;
  }
  // With 20000 draws the widest share scatters by about 0.0035, so a tolerance of 0.015 is roughly
  // four times that.
  EXPECT_NEAR(none / double(kDraws), 0.2, 0.015);
  EXPECT_NEAR(first / double(kDraws), 0.5, 0.015);
  EXPECT_NEAR(second / double(kDraws), 0.3, 0.015);

  // Both points stay listed but have no weight while disabled, so each draw has to give nothing.
  a->SetEnabled(false);
  b->SetEnabled(false);
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(brain->GetPointOfInterest()) << "no active point";
}

TEST_F(CharacterBehaviourTest, TheForcedPointIsTheFirstOfTheHighestLevelsFromOneUp) {
  struct Case {
    std::vector<float> levels;
    int forced;  // index, or -1
  };
  // In order: a tie goes to the first point, levels below 1 force nothing, exactly 1 is enough,
  // and a later higher level beats an earlier forced one.
  const Case cases[] = {{{1.1f, 1.1f}, 0}, {{0.9f, 0.5f}, -1}, {{0.5f, 1.0f}, 1}, {{1.2f, 0.2f, 1.5f}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case with " << c.levels.size() << " points, forced " << c.forced);
    // The points of the previous row still exist, so the list is emptied for the row to compare
    // its own points alone.
    brain->_pointsOfInterest.clear();
    std::vector<engine::Ref<FakePoint>> points;
    for (float l : c.levels) {
      points.push_back(Point(l));
      brain->AddPointOfInterest(points.back());
    }
    auto forced = brain->GetForcedPointOfInterest();
    if (c.forced < 0)
      EXPECT_FALSE(forced);
    else
      EXPECT_EQ(forced.component(),
                engine::Ref<engine::Component>(points[static_cast<std::size_t>(c.forced)]));
  }
  // A destroyed point drops out of the choice and, in the next frame, out of the list.
  auto gone = Point(2.0f);
  // The last row left three points listed with 1.5 as the highest level. This fourth one would win
  // with 2.0, but is destroyed before the choice.
  brain->AddPointOfInterest(gone);
  engine::Object::DestroyImmediate(engine::Ref<engine::GameObject>(&gone->gameObject()));
  EXPECT_EQ(brain->GetForcedPointOfInterest().component()->name(), "Point");
  stage.Frame();
  EXPECT_EQ(brain->_pointsOfInterest.size(), 3u);
}

TEST_F(CharacterBehaviourTest, LookGeometryClampsAnglesAndScalesCurvesByTheTurn) {
  // 1 ahead and 2 to the side of the head: looked at tan 30 deg to the side.
  const Vector3 r = brain->GetRestrictedPos({2.0f, 1.6f, 1.0f});
  // The offset is 2 sideways at a depth of 1. That ratio is cut to tan 30 degrees, about 0.577,
  // and multiplied by the depth of 1.
  EXPECT_NEAR(r.x, std::tan(30.0f * engine::Mathf::Deg2Rad), 1e-4);
  EXPECT_NEAR(r.y, 1.6f, 1e-4);
  EXPECT_NEAR(r.z, 1.0f, 1e-4);

  struct Case {
    Vector3 at;
    float factor;
  };
  // The point behind stays behind and needs a half turn, giving factor 1. The other is limited to
  // 30 degrees, a sixth of a half turn, and is lifted to the lower bound of 0.5.
  const Case cases[] = {{{0.0f, 1.6f, -3.0f}, 1.0f}, {{1.7f, 1.6f, 1.0f}, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "target at z " << c.at.z);
    // Clearing the target makes the next look start from straight ahead, and 60 frames let the old
    // blend run out.
    brain->SetLookTargetInternal({});
    stage.Frames(60);
    auto p = Point(0.5f, c.at);
    brain->SetLookTarget(CharacterBehaviour::PoiRef(p));
    EXPECT_NEAR(brain->_distanceFactor, c.factor, 1e-4);
  }
}

TEST_F(CharacterBehaviourTest, TheBoardPointIsEngagedOnlyWhileCombatIsUnderWay) {
  auto board = Point(0.5f);
  // The board point is assigned before Init, which puts it on the list for the hero's side.
  brain->_localBoardPOI = board;
  brain->Init(situation, {}, {}, true);
  EXPECT_TRUE(brain->IsValidPointOfInterest(board)) << "Init lists this side's board point";
  struct Case {
    bool set;
    bool withHub;
    Phase phase;
    int32_t attackers;
    float level;
  };
  // Rows differ in one condition at a time: the phase, attackers in Main, attackers in SecondMain,
  // the request itself, and no battle state at all.
  const Case cases[] = {{true, true, Phase::Defense, 0, 1.1f},  {true, true, Phase::Main, 2, 1.1f},
                        {true, true, Phase::Main, 0, 0.1f},     {true, true, Phase::SecondMain, 3, 0.1f},
                        {false, true, Phase::Defense, 0, 0.1f}, {true, false, Phase::Main, 0, 1.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "set " << c.set << ", hub " << c.withHub << ", phase "
                                      << static_cast<int>(c.phase) << ", attackers " << c.attackers);
    situation->phase = c.phase;
    situation->attackers = c.attackers;
    brain->_stateBehaviour = c.withHub ? situation : nullptr;
    brain->SetBoardTarget(c.set);
    EXPECT_FLOAT_EQ(board->level, c.level);
  }
  brain->_stateBehaviour = situation;
  situation->phase = Phase::Defense;
  // The assignment signal raises the board through the brain's own handling. Its level of 1.1 then
  // also makes it the forced point.
  brain->CharacterEventReceived(EventNamed("EV_ASSIGNED_DEFENDER"), {});
  EXPECT_FLOAT_EQ(board->level, 1.1f);
  EXPECT_EQ(brain->GetForcedPointOfInterest().component(), engine::Ref<engine::Component>(board));
  stage.Frames(5);
  EXPECT_FLOAT_EQ(brain->TimeSinceActive(), 0.0f) << "a forced point holds attention";
  // The phase is still Defense here, so the drop to the resting level comes from the turn change
  // and not from the phase.
  brain->CharacterEventReceived(EventNamed("EV_TURN_CHANGED"), {});
  EXPECT_FLOAT_EQ(board->level, 0.1f);
}

TEST_F(CharacterBehaviourTest, LookAtPausesForTwoAndAHalfSecondsAndComesBackToItsTarget) {
  auto a = Point(0.5f);
  auto b = Point(0.5f, {1.0f, 1.6f, 2.0f});
  brain->SetLookTarget(CharacterBehaviour::PoiRef(a));
  // The coroutine runs up to its wait as soon as it is started, so the checks below need no frame
  // in between.
  brain->StartCoroutine(brain->DeactivateLookAtForSeconds());
  EXPECT_TRUE(brain->LookAtDeactivated());
  EXPECT_FALSE(brain->HasLookTarget());
  // Asking for the second point during the pause must leave no trace: at the end the hero returns
  // to the first.
  brain->SetLookTarget(CharacterBehaviour::PoiRef(b));
  EXPECT_FALSE(brain->HasLookTarget()) << "dropped while deactivated";
  // 120 frames are 2.4 s, just before the end of the pause, and the 10 frames further down bring
  // it to 2.6 s.
  stage.Frames(120);
  EXPECT_TRUE(brain->LookAtDeactivated());
  stage.Frames(10);
  EXPECT_FALSE(brain->LookAtDeactivated());
  EXPECT_EQ(brain->LookTarget().component(), engine::Ref<engine::Component>(a));

  // The head turns toward it: "LookX" is mirrored, so a target to the +x side reads negative.
  brain->SetLookTarget(CharacterBehaviour::PoiRef(b));
  // Two seconds are ample for a blend of at most 0.5 s and the smoothing after it, so the head has
  // turned by now.
  stage.Frames(100);
  EXPECT_LT(animator->GetFloat("LookX"), -0.1f);
  EXPECT_GE(animator->GetFloat("LookX"), -1.0f);
}

// Follows one event from trigger to callback. The taunt is listed for both face and body, so it
// takes the spoken path and is timed by the body layer.
TEST_F(CharacterBehaviourTest, AnEventPlaysItsLineAndBodyAnimationAndFinishesOnceWithItsCallback) {
  auto other = EventNamed("EV_OTHER");
  auto taunt = EventNamed("EV_TAUNT");
  profile->_supportedFaceEvents = {other, taunt};
  profile->_supportedBodyEvents = {taunt};
  std::vector<std::string> finished;
  // The callback handed in with the queued event is told of whichever event finishes, so it later
  // reports the taunt and not "EV_QUEUED".
  brain->CharacterEventReceived(EventNamed("EV_QUEUED"), [&](const engine::Ref<CharacterEventID>& e) {
    finished.push_back(e->name());
  });
  ASSERT_TRUE(brain->TriggerCharacterEvent(taunt));
  EXPECT_TRUE(brain->IsRunningEvent());
  // The taunt stands second in the face list, so its line index is 1.
  EXPECT_EQ(animator->GetInteger("Talk_LineIndex"), 1);
  EXPECT_EQ(animator->GetInteger("EventIndex"), -1) << "no variant record";
  EXPECT_FALSE(animator->GetBool("EV_TAUNT")) << "a spoken event does not fire its name";
  stage.Frames(8);  // past the 0.1 s blend in
  EXPECT_EQ(animator->currentStateName(brain->_bodyLayer), "BodyOneOff");
  EXPECT_EQ(animator->currentStateName(brain->_faceEVLayer), "Line");
  EXPECT_TRUE(finished.empty());
  ASSERT_TRUE(RunFor(2.0f, [&] { return !brain->IsRunningEvent(); }));
  EXPECT_EQ(finished, std::vector<std::string>{"EV_TAUNT"});
  EXPECT_EQ(animator->GetInteger("EventIndex"), 0);
  EXPECT_EQ(animator->GetInteger("Talk_LineIndex"), 0);
  // The time since the last event starts again at the end of an event, so it can be no more than a
  // few frames old.
  EXPECT_LT(brain->TimeSinceEvent(), 0.05f);

  // Variants: a record of 3 picks one of 0..2; a record of 0 gives 0.
  profile->_eventStateCounts = {{taunt, 3}, {other, 0}};
  for (int i = 0; i < 10; ++i) {
    // Each call cuts the event before it. The variant is set before the routine's first wait, so
    // it can be read without a frame passing.
    ASSERT_TRUE(brain->TriggerCharacterEvent(taunt));
    EXPECT_GE(animator->GetInteger("EventIndex"), 0);
    EXPECT_LT(animator->GetInteger("EventIndex"), 3);
  }
  ASSERT_TRUE(brain->TriggerCharacterEvent(other));
  EXPECT_EQ(animator->GetInteger("EventIndex"), 0);
  EXPECT_TRUE(Errors().empty());
}

// Both events register a callback, and the second replaces the first. The cut event ends silently,
// so a single call remains.
TEST_F(CharacterBehaviourTest, ANewEventCutsTheCurrentOneWhichCallsNothing) {
  auto first = EventNamed("EV_TAUNT");
  auto second = EventNamed("EV_WIN");
  profile->_supportedBodyEvents = {first, second};
  std::vector<std::string> calls;
  brain->CharacterEventReceived(EventNamed("EV_X"), [&](const engine::Ref<CharacterEventID>& e) {
    calls.push_back("one:" + e->name());
  });
  ASSERT_TRUE(brain->TriggerCharacterEvent(first));
  EXPECT_TRUE(animator->GetBool("EV_TAUNT")) << "a body event without a line fires its name";
  stage.Frames(5);
  brain->CharacterEventReceived(EventNamed("EV_Y"), [&](const engine::Ref<CharacterEventID>& e) {
    calls.push_back("two:" + e->name());
  });
  ASSERT_TRUE(brain->TriggerCharacterEvent(second));
  ASSERT_TRUE(RunFor(3.0f, [&] { return !brain->IsRunningEvent(); }));
  // The extra 0.6 s would reveal a late call from the event that was cut.
  stage.Frames(30);
  EXPECT_EQ(calls, std::vector<std::string>{"two:EV_WIN"});
}

// The two failures differ in one way: with a profile the callback still fires although nothing
// plays, without one it does not.
TEST_F(CharacterBehaviourTest, AnEventTheHeroCannotPlayLeavesItIdleWithOneError) {
  auto signature = EventNamed("EV_SIGNATURE");
  struct Case {
    const char* name;
    bool withProfile;
    bool calledBack;
  };
  const Case cases[] = {{"no animation for the event", true, true},
                        {"a hero without a profile", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = Errors().size();
    brain->_animationParams = c.withProfile ? profile : engine::Ref<CharacterAnimationParams>();
    int called = 0;
    brain->OnEventFinished = [&](const engine::Ref<CharacterEventID>&) { ++called; };
    EXPECT_FALSE(brain->TriggerCharacterEvent(signature));
    stage.Frames(20);
    EXPECT_FALSE(brain->IsRunningEvent());
    EXPECT_EQ(called, c.calledBack ? 1 : 0);
    EXPECT_EQ(animator->currentStateName(brain->_bodyLayer), "Neutral");
    // Compares with the count taken before the trigger, so each row must add exactly one error.
    EXPECT_EQ(Errors().size(), before + 1);
  }
}

TEST_F(CharacterBehaviourTest, GestureCandidatesNeverRepeatAnythingButTheFirst) {
  struct Case {
    int32_t gestures;
    int32_t last;
    std::vector<int32_t> candidates;
  };
  // With 2 gestures and 1 played last only 0 is left, but after 0 both remain. A last index of -1
  // excludes nothing, and no gestures give an empty list.
  const Case cases[] = {{2, 1, {0}}, {2, 0, {0, 1}}, {4, 2, {0, 1, 3}}, {1, -1, {0}}, {0, -1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.gestures << " gestures, last " << c.last);
    profile->_supportedGestures = {c.gestures, 0, 0, 0};
    brain->_lastGestureIndex = c.last;
    EXPECT_EQ(brain->UpdateAvailableGestureIndices(), !c.candidates.empty());
    EXPECT_EQ(brain->_availableIndices, c.candidates);
  }
  // The last row left the profile without gestures for this mood, so the call has to return before
  // starting anything.
  brain->SetRandomIdleGesture();
  EXPECT_FALSE(brain->IsRunningIdleGesture()) << "no gesture and no signature gesture";
}

TEST_F(CharacterBehaviourTest, SignatureGesturesComeAtMostOncePerPeriodAndWithTheirChance) {
  // One ordinary gesture, index 0, and signature gesture 7 for the first mood make the outcome of
  // a trial readable from the last index.
  profile->_supportedGestures = {1, 0, 0, 0};
  profile->_signatureGestures = {7, -1, -1, -1};
  for (float since : {30.0f, 61.0f}) {
    SCOPED_TRACE(::testing::Message() << since << " s since the last signature move");
    int taken = 0;
    constexpr int kTrials = 4000;
    for (int i = 0; i < kTrials; ++i) {
      // Sets the clock back before each trial, as a signature move taken in the previous one has
      // restarted it.
      brain->_lastSignatureTime = engine::Time::time - since;
      brain->SetRandomIdleGesture();
      ASSERT_TRUE(brain->IsRunningIdleGesture());
      if (brain->_lastGestureIndex == 7) ++taken;
      // Undoes the trial: the gesture is aborted, and the counter is put to 0 because only a
      // signature move had raised it.
      brain->AbortCurrentGesture();
      brain->SetLookAtDeactivated(false);
      brain->_lookAtDeactivated = 0;
    }
    if (since < 60.0f)
      EXPECT_EQ(taken, 0);
    else
      EXPECT_NEAR(taken / double(kTrials), 0.2, 0.02);
  }
}

TEST_F(CharacterBehaviourTest, IdleGesturesNeverOverlapAnEvent) {
  profile->_supportedGestures = {2, 0, 0, 0};
  auto taunt = EventNamed("EV_TAUNT");
  profile->_supportedBodyEvents = {taunt};
  // The fake is switched on first, so the check that the gesture stops it has something to show.
  blink->active = true;
  brain->SetRandomIdleGesture();
  ASSERT_TRUE(brain->IsRunningIdleGesture());
  EXPECT_FALSE(blink->active) << "a gesture stops blink scheduling";
  stage.Frames(10);
  // The ten frames take about 0.2 s off the eye amount, which fades by one per second while a
  // gesture runs.
  EXPECT_LT(brain->_eyeLookAmount, 1.0f) << "the eyes leave their own target";
  EXPECT_EQ(animator->currentStateName(brain->_faceLayer), "Gesture");

  ASSERT_TRUE(brain->TriggerCharacterEvent(taunt));
  EXPECT_FALSE(brain->IsRunningIdleGesture()) << "the event aborts the gesture";
  stage.Frames(8);
  EXPECT_EQ(animator->currentStateName(brain->_faceLayer), "Idle");
  // A gesture is asked for in each frame of the event, so a gap at its start or end would show as
  // well.
  while (brain->IsRunningEvent()) {
    brain->SetRandomIdleGesture();
    ASSERT_FALSE(brain->IsRunningIdleGesture()) << "no gesture while an event plays";
    stage.Frame();
  }
  brain->SetRandomIdleGesture();
  ASSERT_TRUE(brain->IsRunningIdleGesture());
  ASSERT_TRUE(RunFor(2.0f, [&] { return !brain->IsRunningIdleGesture(); }));
  EXPECT_TRUE(blink->active) << "blinking comes back after the gesture";
  // 60 frames are 1.2 s, more than the one second the eye amount needs to rise from 0 to 1.
  stage.Frames(60);
  EXPECT_FLOAT_EQ(brain->_eyeLookAmount, 1.0f);
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace Corvane
