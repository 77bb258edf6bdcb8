/*
 * Drives an Animator through small controllers written as JSON text and checks what it plays after
 * known amounts of time. A test usually parses a controller, builds an object with a receiver and
 * an animator, then steps either whole engine frames or single updates by hand and compares
 * states, times, parameters and animated fields. Clip events, state probes and the helper
 * components append to one shared call log, so the order of its entries is part of what is tested.
 * That log is emptied when a test's fixture is built, and warnings and errors are counted through
 * the kernel's own log.
 */
#include "engine/ComponentOps.h"
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/KernelTestSupport.h"
#include "engine/Time.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationTestSupport.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using test::AnimTestReceiver;
using test::AnimTestStateProbe;
using test::calls;

// Calls of AnimationDone so far.
long Done() {
  // rfind with position 0 can match only at the start, so this is a prefix test. The entries carry
  // a frame suffix, as in "done@5", and comparing whole strings would miss them.
  return std::count_if(calls().begin(), calls().end(),
                       [](const std::string& c) { return c.rfind("done", 0) == 0; });
}

// Destroys its own object from inside a clip event, to test that an animator survives losing its
// object while it is still delivering calls.
class Destroyer : public Behaviour {
 public:
  void Boom() {
    // The entry is written before the destruction because this component belongs to the object
    // being destroyed; nothing may touch its members after the next line.
    calls().push_back("boom");
    Object::DestroyImmediate(Ref<Object>(&gameObject()));
  }
  // Boom is listed as a public member so that the class description carries the method name the
  // clip event refers to.
  BOOST_DESCRIBE_CLASS(Destroyer, (Behaviour), (Boom), (), ())
};

// Fires "Attack" in its Update of frame 2 and records, in every Update and
// LateUpdate, the state it sees.
class Watcher : public Behaviour {
 public:
  // Has to be assigned before the first frame, since Update and LateUpdate use it without a null
  // check.
  Ref<Animator> animator;
  void Update() override {
    // Setting the trigger only changes a parameter. The entry logged just below in the same Update
    // therefore still shows the old state, and the switch shows up in LateUpdate.
    if (Time::frameCount == 2) animator->SetTrigger("Attack");
    calls().push_back("Update@" + std::to_string(Time::frameCount) + ":" +
                      std::string(animator->currentStateName(0)));
  }
  void LateUpdate() override {
    calls().push_back("LateUpdate@" + std::to_string(Time::frameCount) + ":" +
                      std::string(animator->currentStateName(0)));
  }
};

// With this step a clip of 1 s advances by 0.125 passes a frame and finishes in eight frames,
// while the 0.5 s Attack advances by 0.25 and finishes in four.
constexpr float kFrame = 0.125f;  // exact in binary, so times add up exactly

// Idle (looping, 1 s) -> Attack on the trigger; Attack (0.5 s, an event at
// 0.25 s) -> Recover at its end, blending 0.25 s; Recover (1 s) -> Idle at its end.
constexpr const char* kPawn = R"({
  "parameters": [{"name": "Attack", "type": "Trigger"}, {"name": "IsLocal", "type": "Bool", "default": true},
                 {"name": "Level", "type": "Int", "default": 2}, {"name": "Mult", "type": "Float", "default": 1}],
  "clips": [{"name": "Idle", "length": 1, "loop": true},
            {"name": "Attack", "length": 0.5, "events": [{"time": 0.25, "function": "AnimationDone"}]},
            {"name": "Recover", "length": 1}],
  "layers": [{"name": "Base Layer", "states": [
    {"name": "Idle", "clip": "Idle", "behaviours": [{"type": "AnimTestStateProbe", "fields": {"label": "idle"}}],
     "transitions": [{"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]}]},
    {"name": "Attack", "clip": "Attack", "behaviours": [{"type": "AnimTestStateProbe", "fields": {"label": "attack"}}],
     "transitions": [{"to": "Recover", "hasExitTime": true, "exitTime": 1, "duration": 0.25}]},
    {"name": "Recover", "clip": "Recover", "tag": "Calm",
     "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]}]}]
})";

class AnimatorTest : public ::testing::Test, public test::KernelTest {
 protected:
  // The log outlives a single test, so without this the exact comparisons against calls() would
  // also see entries of earlier tests.
  AnimatorTest() { calls().clear(); }

  Ref<RuntimeAnimatorController> Controller(const char* json) {
    std::string error;
    auto c = RuntimeAnimatorController::Parse(json, "Test", &error);
    // EXPECT rather than ASSERT, because ASSERT macros need a function returning void. After a
    // parse error the test goes on with whatever Parse returned, and the message names the cause.
    EXPECT_TRUE(c) << error;
    return c;
  }
  // An object with a receiver and an animator playing the controller.
  Ref<Animator> Animated(const Ref<RuntimeAnimatorController>& c, const char* name = "Pawn") {
    auto g = GameObject::Create(name);
    // Overwritten by each call, so after building several animators the fixture refers to the
    // receiver of the last one only.
    receiver = g->AddComponent<AnimTestReceiver>();
    auto a = g->AddComponent<Animator>();
    // Binding already puts the layers into their default states; tests read the current state
    // before any update has run.
    a->SetRuntimeAnimatorController(c);
    return a;
  }
  Ref<AnimTestReceiver> receiver;
};

TEST_F(AnimatorTest, DataControllerPlaysTriggerAndExitTimeTransitionsFrameByFrame) {
  auto a = Animated(Controller(kPawn));
  // One checkpoint of the timeline. The values are those after the given frame has run, and the
  // call list is cumulative, so an event firing a second time would show up in the later rows.
  struct Row {
    int frame;
    bool triggerBefore;
    const char* state;
    float normalizedTime;
    const char* next;  // "" outside a transition
    float nextTime;
    float transitionTime;
    std::vector<std::string> calls;  // event calls so far
  };
  // Frame 4 has Attack at 0.125 / 0.5 = 0.25, and its event at 0.25 s is pass 0.5, reached in
  // frame 5. The blend that begins in frame 7 is at 0.125 / 0.25 = 0.5 in frame 8 and complete in
  // frame 9, where Recover has had two frames and stands at 0.25.
  const std::vector<Row> rows = {
      {1, false, "Idle", 0.125f, "", 0, 0, {}},
      {2, false, "Idle", 0.25f, "", 0, 0, {}},
      {3, true, "Attack", 0.0f, "", 0, 0, {}},  // the trigger switches at once
      {4, false, "Attack", 0.25f, "", 0, 0, {}},
      {5, false, "Attack", 0.5f, "", 0, 0, {"done@5"}},  // playback passed 0.25 s
      {6, false, "Attack", 0.75f, "", 0, 0, {"done@5"}},
      {7, false, "Attack", 1.0f, "Recover", 0.0f, 0.0f, {"done@5"}},  // exit time: the blend begins
      {8, false, "Attack", 1.25f, "Recover", 0.125f, 0.5f, {"done@5"}},
      {9, false, "Recover", 0.25f, "", 0, 0, {"done@5"}},  // blend over after 0.25 s
      {14, false, "Recover", 0.875f, "", 0, 0, {"done@5"}},
      {15, false, "Idle", 0.0f, "", 0, 0, {"done@5"}},  // Recover's end, no blend
      {16, false, "Idle", 0.125f, "", 0, 0, {"done@5"}},
  };
  std::vector<std::string> events;
  for (const Row& row : rows) {
    SCOPED_TRACE("frame " + std::to_string(row.frame));
    // Set before the frames leading to the row are run. Rows need not be consecutive: the loop
    // below runs as many frames as needed, for example five between rows 9 and 14, so frames must
    // be in ascending order.
    if (row.triggerBefore) a->SetTrigger("Attack");
    while (Time::frameCount < row.frame) Frame(kFrame);
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName(row.state));
    EXPECT_TRUE(info.IsName(std::string("Base Layer.") + row.state));
    EXPECT_EQ(a->currentStateName(0), row.state);
    EXPECT_FLOAT_EQ(info.normalizedTime, row.normalizedTime);
    // The empty next name doubles as the marker for "no transition", so one column drives both
    // this check and the one on nextStateName.
    EXPECT_EQ(a->IsInTransition(0), *row.next != '\0');
    EXPECT_EQ(a->nextStateName(0), row.next);
    EXPECT_FLOAT_EQ(a->GetNextAnimatorStateInfo(0).normalizedTime, row.nextTime);
    EXPECT_FLOAT_EQ(a->GetAnimatorTransitionInfo(0).normalizedTime, row.transitionTime);
    events.clear();
    for (const auto& c : calls())
      if (c.rfind("done", 0) == 0) events.push_back(c);
    EXPECT_EQ(events, row.calls);
    EXPECT_FALSE(a->GetBool("Attack"));  // consumed by the transition of frame 3
  }
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("") &&
              !a->GetCurrentAnimatorStateInfo(0).IsTag("Calm"));
  EXPECT_EQ(log().Count(LogType::Error), 0u);
}

TEST_F(AnimatorTest, AnimatorsStepAfterUpdateAndBeforeLateUpdate) {
  // Neither state has a clip here; the transition depends on the trigger alone, which keeps clip
  // timing out of this test of phase order.
  auto a = Animated(Controller(R"({
    "parameters": [{"name": "Attack", "type": "Trigger"}],
    "layers": [{"name": "Base Layer", "states": [
      {"name": "Idle", "transitions": [{"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]}]},
      {"name": "Attack"}]}]})"));
  a->gameObject().AddComponent<Watcher>()->animator = a;
  Frames(2, kFrame);
  // The trigger is set in Update of frame 2 and its effect is visible in LateUpdate of the same
  // frame. Stepping before Update would leave Idle in the last entry, and stepping after
  // LateUpdate would do so too.
  const std::vector<std::string> expected = {"Update@1:Idle", "LateUpdate@1:Idle", "Update@2:Idle",
                                             "LateUpdate@2:Attack"};
  EXPECT_EQ(calls(), expected);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionUsesItOrItIsReset) {
  // The transition may start only where Idle's passes cross 0.5.
  constexpr const char* kGate = R"({
    "parameters": [{"name": "Go", "type": "Trigger"}],
    "clips": [{"name": "Idle", "length": 1, "loop": true}],
    "layers": [{"name": "Base Layer", "states": [
      {"name": "Idle", "clip": "Idle", "transitions": [{"to": "Gone", "hasExitTime": true, "exitTime": 0.5,
                                                         "conditions": [{"parameter": "Go", "mode": "If"}]}]},
      {"name": "Gone"}]}]})";
  // Both "after" fields count the frames already run when the action is taken, so 5 means just
  // before the sixth frame. The switch frame is counted from the start of the case, with the first
  // frame as 1.
  struct Case {
    const char* name;
    int setAfter;
    int resetAfter;   // -1: never
    int switchFrame;  // 0: not within 20 frames
  };
  // At 0.125 a frame, Idle crosses 0.5 in frame 4 and 1.5 in frame 12. A trigger set after five
  // frames has missed the first crossing and waits for the second, while one reset after two
  // frames is gone before frame 4.
  const Case cases[] = {
      {"set at the start: first crossing", 0, -1, 4},
      {"set after the crossing: next loop's crossing", 5, -1, 12},
      {"reset before the crossing", 0, 2, 0},
  };
  auto controller = Controller(kGate);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new animator for each case on the shared controller, so neither Idle's time nor the
    // trigger carries over from the previous case.
    auto a = Animated(controller);
    // The frame counter keeps running across cases, so the switch is measured relative to this
    // value.
    const int start = Time::frameCount;
    int switched = 0;
    for (int f = 0; f < 20 && !switched; ++f) {
      if (f == c.setAfter) a->SetTrigger("Go");
      if (f == c.resetAfter) a->ResetTrigger("Go");
      // Read after the set or reset but before the step. Comparing it with the value after the
      // step shows whether that step alone changed the trigger.
      const bool setBefore = a->GetBool("Go");
      Frame(kFrame);
      if (a->GetCurrentAnimatorStateInfo(0).IsName("Gone")) {
        switched = Time::frameCount - start;
        EXPECT_TRUE(setBefore);
        // The transition that used the trigger must also have cleared it in the same step.
        EXPECT_FALSE(a->GetBool("Go"));
      } else {
        EXPECT_EQ(a->GetBool("Go"), setBefore);  // still waiting
      }
    }
    // Stays 0 when the loop ran out without a switch, which is what the reset case expects.
    EXPECT_EQ(switched, c.switchFrame);
    Object::Destroy(Ref<Object>(&a->gameObject()));
  }
}

TEST_F(AnimatorTest, ExitTimeOfOneOrMoreWaitsForTheConditionsAfterItIsReached) {
  auto a = Animated(Controller(R"({
    "parameters": [{"name": "Ready", "type": "Bool"}],
    "clips": [{"name": "Once", "length": 1}],
    "layers": [{"name": "Base Layer", "states": [
      {"name": "Once", "clip": "Once", "transitions": [{"to": "Next", "hasExitTime": true, "exitTime": 1,
                                                         "conditions": [{"parameter": "Ready", "mode": "If"}]}]},
      {"name": "Next"}]}]})"));
  // Pass 1 was reached in frame 8, so the exit time lies four frames back when Ready is finally
  // set. The switch in the next frame shows that an exit time of 1 stays satisfied, unlike one
  // below 1, which has to be crossed again.
  Frames(12, kFrame);  // 1.5 passes: held at the end
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Once"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);
  a->SetBool("Ready", true);
  Frame(kFrame);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Next"));
}

TEST_F(AnimatorTest, PlayAndUpdateZeroApplyAtOnce) {
  auto a = Animated(Controller(kPawn));
  // The explicit time makes this an entry at half a pass; with the default time a state other than
  // the current one would start at 0.
  a->Play("Recover", 0, 0.5f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // applies at the next update
  a->Update(0.0f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Recover"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

  // Entering at an event's time fires it in that zero-time update, once.
  a->Play("Attack", -1, 0.5f);
  // Layer -1 makes Play look the state up by itself. Attack lasts 0.5 s, so entering at pass 0.5
  // lands exactly on its event at 0.25 s.
  a->Update(0.0f);
  EXPECT_EQ(Done(), 1);
  // A further zero-time update must not fire the event again although playback still stands on it;
  // the count is checked after the next Play as well.
  a->Update(0.0f);
  a->Play("Attack");  // the current state keeps its time
  a->Update(0.0f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  EXPECT_EQ(Done(), 1);

  // No time is given, and since Idle is not the current state it starts at 0 instead of taking
  // over Attack's 0.5.
  a->Play(Animator::StringToHash("Base Layer.Idle"));  // by full-path hash, from the start
  a->Update(0.0f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

  // An unknown state and a layer that does not exist each log one warning and leave the playing
  // state alone, which gives the two warnings counted below.
  a->Play("Missing");
  a->Play("Idle", 3);
  a->Update(0.0f);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(log().Count(LogType::Warning), 2u);
  EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Attack")));
  EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Base Layer.Attack")));
  EXPECT_FALSE(a->HasState(0, Animator::StringToHash("Missing")));
  // The name exists, but only in layer 0; a bad layer index yields false.
  EXPECT_FALSE(a->HasState(1, Animator::StringToHash("Attack")));
}

TEST_F(AnimatorTest, NormalizedTimeAdvancesBySpeedTimesDeltaOverLength) {
  auto controller = Controller(R"({
    "parameters": [{"name": "Mult", "type": "Float", "default": 1}],
    "clips": [{"name": "Run", "length": 2, "loop": true}],
    "layers": [{"name": "Base Layer", "states": [{"name": "Run", "clip": "Run", "speed": 0.5,
                                                   "speedParameter": "Mult"}]}]})");
  struct Case {
    float animatorSpeed, mult, timeScale;
    AnimatorUpdateMode mode;
    float expected;  // after 4 frames of 0.25 s
  };
  // The base value is 1 s * 0.5 / 2 = 0.25 passes. Animator speed 2 doubles it to 0.5 and a
  // multiplier of 3 gives 0.75. With time scale 0 the Normal mode stands still, while UnscaledTime
  // still reaches 0.25.
  const Case cases[] = {
      {1, 1, 1, AnimatorUpdateMode::Normal, 4 * 0.25f * 0.5f / 2},
      {2, 1, 1, AnimatorUpdateMode::Normal, 0.5f},
      {1, 3, 1, AnimatorUpdateMode::Normal, 0.75f},
      {0, 1, 1, AnimatorUpdateMode::Normal, 0.0f},
      {1, 1, 0, AnimatorUpdateMode::Normal, 0.0f},
      {1, 1, 0, AnimatorUpdateMode::UnscaledTime, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.animatorSpeed) + " mult " + std::to_string(c.mult) + " scale " +
                 std::to_string(c.timeScale));
    auto a = Animated(controller);
    a->speed = c.animatorSpeed;
    a->updateMode = c.mode;
    a->SetFloat("Mult", c.mult);
    Time::timeScale = c.timeScale;
    Frames(4, 0.25f);
    // The time scale is global, so it is put back before the checks and before the next case
    // builds its animator.
    Time::timeScale = 1.0f;
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(info.normalizedTime, c.expected);
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    // Reports the state's own speed in all cases; the animator's speed and the parameter are not
    // folded into it.
    EXPECT_FLOAT_EQ(info.speed, 0.5f);
    EXPECT_FLOAT_EQ(info.speedMultiplier, c.mult);
    EXPECT_TRUE(info.loop);
    Object::Destroy(Ref<Object>(&a->gameObject()));
  }
  // A delta or speed that is not a finite number leaves the time as it is.
  auto a = Animated(controller);
  // Moves the time to 0.5 * 0.5 / 2 = 0.125, a nonzero value, so that a reset by the bad inputs
  // below would be noticed as well as a jump.
  a->Update(0.5f);
  a->Update(std::numeric_limits<float>::quiet_NaN());
  a->speed = std::numeric_limits<float>::infinity();
  a->Update(0.5f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.125f);
}

TEST_F(AnimatorTest, ClipEventsFireOnceEachTimePlaybackPassesThem) {
  auto a = Animated(Controller(R"({
    "clips": [{"name": "Spin", "length": 1, "loop": true, "events": [
      {"time": 0, "function": "TakeInt", "int": 7},
      {"time": 0.25, "function": "NoOne", "requireReceiver": false},
      {"time": 0.5, "function": "TakeFloat", "float": 2.5},
      {"time": 0.75, "function": "TakeText", "string": "hi"},
      {"time": 0.9, "function": "Nobody"}]}],
    "layers": [{"name": "Base Layer", "states": [{"name": "Spin", "clip": "Spin"}]}]})"));
  // Five frames end at pass 1.25. "Nobody" at 0.9 is passed once, in frame 4, and "NoOne" is
  // passed twice without a log line because it does not require a receiver.
  Frames(5, 0.25f);
  // The entry point fires on the first update; a loop's start fires where
  // the previous pass ends.
  const std::vector<std::string> expected = {"int:7@1", "float:2.500000@2", "text:hi@3", "int:7@4"};
  EXPECT_EQ(calls(), expected);
  EXPECT_EQ(log().Count(LogType::Error), 1u);  // "Nobody" requires a receiver
  EXPECT_NE(log().Lines().back().find("Nobody"), std::string::npos);

  calls().clear();
  // The calls that arrive are TakeFloat at 1.5 and 2.5, TakeText at 1.75 and 2.75, and TakeInt at
  // 2 and 3, which makes six. The two events without a receiver add no entries.
  a->Update(2.0f);  // from 1.25 passes to 3.25: two of each
  EXPECT_EQ(calls().size(), 6u);
}

TEST_F(AnimatorTest, StateBehavioursHearEnterUpdateAndExitPerAnimator) {
  auto controller = R"({
    "parameters": [{"name": "Attack", "type": "Trigger"}],
    "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Attack", "length": 0.5}],
    "layers": [{"name": "Base Layer", "states": [
      {"name": "Idle", "clip": "Idle", "behaviours": [{"type": "AnimTestStateProbe", "fields": {"label": "idle"}}],
       "transitions": [{"to": "Attack", "duration": 0.25, "conditions": [{"parameter": "Attack", "mode": "If"}]}]},
      {"name": "Attack", "clip": "Attack",
       "behaviours": [{"type": "AnimTestStateProbe", "fields": {"label": "attack", "kind": "Int"}}],
       "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]}]}]})";
  auto c = Controller(controller);
  auto a = Animated(c, "A");
  auto b = Animated(c, "B");
  // Disabled before the first frame, so the call log holds the entries of A only and B's copies
  // stay unvisited.
  b->SetEnabled(false);
  Frame(kFrame);
  a->SetTrigger("Attack");
  Frames(3, kFrame);
  // Attack gets Enter but no Update in frame 2, because transitions are checked after the states
  // have advanced. In frame 4 the 0.25 s blend is complete, yet both states still get their Update
  // before idle.Exit.
  const std::vector<std::string> expected = {"idle.Enter",  "idle.Update",    // frame 1
                                             "idle.Update", "attack.Enter",   // frame 2: the blend begins
                                             "idle.Update", "attack.Update",  // frame 3
                                             "idle.Update", "attack.Update",
                                             "idle.Exit"};  // frame 4: the blend ends
  EXPECT_EQ(calls(), expected);

  // Each animator has its own copies, with the controller's field values.
  auto mine = a->GetBehaviours<AnimTestStateProbe>();
  auto theirs = b->GetBehaviours<AnimTestStateProbe>();
  // ASSERT stops the test here, since the lines below index both lists. The copies come in the
  // order of the states, idle first.
  ASSERT_EQ(mine.size(), 2u);
  ASSERT_EQ(theirs.size(), 2u);
  EXPECT_NE(mine[0].get(), theirs[0].get());
  EXPECT_EQ(mine[0]->label, "idle");
  EXPECT_EQ(theirs[1]->label, "attack");
  EXPECT_EQ(theirs[1]->kind, AnimatorControllerParameterType::Int);
  // The idle probe's data gives no kind, so it shows the field's own default, while the attack
  // probe was given Int.
  EXPECT_EQ(mine[0]->kind, AnimatorControllerParameterType::Trigger);
  EXPECT_EQ(mine[0]->visits, 1);
  EXPECT_EQ(theirs[0]->visits, 0);
  EXPECT_EQ(a->GetBehaviour<AnimTestStateProbe>().get(), mine[0].get());
}

TEST_F(AnimatorTest, CrossFadesBlendTheAnimatedFields) {
  auto a = Animated(Controller(R"({
    "clips": [{"name": "Low", "length": 1, "curves": [{"type": "AnimTestReceiver", "property": "glow",
                                                       "keys": [{"time": 0, "value": 0}]}]},
              {"name": "High", "length": 2, "curves": [{"type": "AnimTestReceiver", "property": "glow",
                                                        "keys": [{"time": 0, "value": 10}]}]}],
    "layers": [{"name": "Base Layer", "states": [{"name": "Low", "clip": "Low"}, {"name": "High", "clip": "High"}]}]})"));
  // Only the request is stored here; the blend begins in the zero-time update that follows, at
  // progress 0, so glow still has Low's value.
  a->CrossFade("High", 0.5f);  // half a pass of Low: 0.5 s
  a->Update(0.0f);
  EXPECT_TRUE(a->IsInTransition(0));
  EXPECT_EQ(a->GetAnimatorTransitionInfo(0).durationUnit, DurationUnit::Normalized);
  EXPECT_FLOAT_EQ(a->GetAnimatorTransitionInfo(0).duration, 0.5f);
  EXPECT_FLOAT_EQ(receiver->glow, 0.0f);
  a->Update(0.25f);
  // 0.25 s of the 0.5 s blend gives progress 0.5. High is 2 s long and has advanced 0.25 / 2 =
  // 0.125 passes, and glow is halfway between 0 and 10.
  EXPECT_FLOAT_EQ(a->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.125f);
  EXPECT_FLOAT_EQ(receiver->glow, 5.0f);
  ASSERT_EQ(a->GetNextAnimatorClipInfo(0).size(), 1u);
  EXPECT_EQ(a->GetNextAnimatorClipInfo(0)[0].clip->name(), "High");
  a->Update(0.25f);
  EXPECT_FALSE(a->IsInTransition(0));
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("High"));
  // High keeps the time it gathered during the blend, 0.5 s / 2 s = 0.25, and does not start over
  // when it becomes current.
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(a->GetAnimatorTransitionInfo(0).normalizedTime, 0.0f);  // none
  EXPECT_FLOAT_EQ(receiver->glow, 10.0f);

  // Fixed time: 1 s, destination at 0.5 s, the blend starting half done.
  a->CrossFadeInFixedTime("Low", 1.0f, 0, 0.5f, 0.5f);
  a->Update(0.0f);
  EXPECT_EQ(a->GetAnimatorTransitionInfo(0).durationUnit, DurationUnit::Fixed);
  EXPECT_FLOAT_EQ(a->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f);
  // The offset was given in seconds; Low lasts 1 s, so 0.5 s is also 0.5 passes. Glow is again 5,
  // this time coming down from High's 10.
  EXPECT_FLOAT_EQ(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(receiver->glow, 5.0f);
  // During the blend the source is still the current state, so the clip found here is High with
  // its 2 s.
  ASSERT_EQ(a->GetCurrentAnimatorClipInfo(0).size(), 1u);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorClipInfo(0)[0].clip->length(), 2.0f);
}

TEST_F(AnimatorTest, LayersAreFoundByNameAndBlendByWeight) {
  auto a = Animated(Controller(R"({
    "clips": [{"name": "Ground", "curves": [{"property": "glow", "keys": [{"time": 0, "value": 1}]}]},
              {"name": "Fly", "curves": [{"property": "glow", "keys": [{"time": 0, "value": 3}]},
                                         {"property": "other", "keys": [{"time": 0, "value": 4}]}]}],
    "layers": [{"name": "Base Layer", "states": [{"name": "Ground", "clip": "Ground"}]},
               {"name": "Flying", "weight": 0, "states": [{"name": "Fly", "clip": "Fly"}]}]})"));
  EXPECT_EQ(a->layerCount(), 2);
  EXPECT_EQ(a->GetLayerIndex("Flying"), 1);
  EXPECT_EQ(a->GetLayerIndex("Swimming"), -1);
  EXPECT_EQ(a->GetLayerName(0), "Base Layer");
  struct Case {
    float weight, glow, other;
  };
  // At weight 0.5 glow is 1 + (3 - 1) * 0.5 = 2. The field "other" gets its full 4 at that weight,
  // because no lower layer supplies a value to blend with. Weight 0 has to come first: the
  // receiver is shared by the cases, and a 4 written earlier could hide a wrong write.
  for (const Case& c : {Case{0.0f, 1.0f, 0.0f}, Case{0.5f, 2.0f, 4.0f}, Case{1.0f, 3.0f, 4.0f}}) {
    SCOPED_TRACE("weight " + std::to_string(c.weight));
    a->SetLayerWeight(1, c.weight);
    // Zero time is enough for the new weight to reach the fields, since clips write their values
    // in each update.
    a->Update(0.0f);
    EXPECT_FLOAT_EQ(a->GetLayerWeight(1), c.weight);
    EXPECT_FLOAT_EQ(receiver->glow, c.glow);
    EXPECT_FLOAT_EQ(receiver->other, c.other);  // only the upper layer animates it
    // The upper layer plays its state at weight 0 too; the weight affects only its output.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Flying.Fly"));
  }
}

TEST_F(AnimatorTest, ParametersByNameOrHashWithWarningsForUnknownOrMistypedOnes) {
  auto a = Animated(Controller(kPawn));
  ASSERT_EQ(a->parameterCount(), 4);
  EXPECT_EQ(a->GetParameter(1).name, "IsLocal");
  EXPECT_EQ(a->GetParameter(1).type, AnimatorControllerParameterType::Bool);
  EXPECT_EQ(a->GetParameter(1).nameHash, Animator::StringToHash("IsLocal"));
  // Four parameters exist, so 4 is the first index out of range.
  EXPECT_THROW(a->GetParameter(4), std::out_of_range);
  EXPECT_TRUE(a->GetBool("IsLocal"));  // defaults
  EXPECT_EQ(a->GetInteger("Level"), 2);

  a->SetBool(Animator::StringToHash("IsLocal"), false);
  a->SetInteger(Animator::StringToHash("Level"), 5);
  a->SetFloat("Mult", 0.5f);
  a->SetTrigger(Animator::StringToHash("Attack"));
  EXPECT_FALSE(a->GetBool("IsLocal"));
  EXPECT_EQ(a->GetInteger(Animator::StringToHash("Level")), 5);
  EXPECT_FLOAT_EQ(a->GetFloat(Animator::StringToHash("Mult")), 0.5f);
  EXPECT_TRUE(a->GetBool("Attack"));
  // Checked before the bad calls to show that names, hashes and reading a trigger as a bool are
  // all accepted silently.
  EXPECT_EQ(log().Count(LogType::Warning), 0u);

  // Three refused writes: an unknown name, a float written to an Int parameter, and an unknown
  // hash. Each logs a warning, and Level keeps its 5.
  a->SetBool("Missing", true);
  a->SetFloat("Level", 1.0f);
  a->SetInteger(Animator::StringToHash("Nope"), 1);
  EXPECT_EQ(a->GetInteger("Level"), 5);
  EXPECT_EQ(log().Count(LogType::Warning), 3u);
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsStateOnlyWhenSoConfigured) {
  auto controller = Controller(kPawn);
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "keep" : "reset");
    auto a = Animated(controller);
    a->keepAnimatorStateOnDisable = keep;
    // The request applies and the state then advances within the same frame, so the time at the
    // moment of disabling is 0.5 + 0.125 = 0.625.
    a->Play("Recover", 0, 0.5f);
    a->SetBool("IsLocal", false);
    Frame(kFrame);
    a->SetEnabled(false);
    Frames(2, kFrame);  // no updates while disabled
    a->SetEnabled(true);
    // Read straight after enabling, before another frame runs, so the time has to be either
    // exactly the kept one or exactly the default.
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName(keep ? "Recover" : "Idle"));
    EXPECT_FLOAT_EQ(info.normalizedTime, keep ? 0.625f : 0.0f);
    // The parameter was set to false, so keeping it reads false and going back to the default
    // reads true, hence the negation.
    EXPECT_EQ(a->GetBool("IsLocal"), !keep);
    Object::Destroy(Ref<Object>(&a->gameObject()));
  }
}

TEST_F(AnimatorTest, NewControllerStartsFromItsOwnDefaultsAndCopiesKeepTheController) {
  auto a = Animated(Controller(kPawn));
  a->Play("Recover");
  a->Update(0.5f);
  // The default state is deliberately the second in the list, so picking the first state would
  // fail the check for Closed.
  auto other = Controller(R"({
    "parameters": [{"name": "Open", "type": "Bool", "default": true}],
    "layers": [{"name": "Base Layer", "defaultState": "Closed", "states": [{"name": "Open"}, {"name": "Closed"}]}]})");
  a->SetRuntimeAnimatorController(other);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 1.0f);  // no clip: a pass is a second
  EXPECT_EQ(a->parameterCount(), 1);
  EXPECT_TRUE(a->GetBool("Open"));
  // The behaviour copies made for the old controller are gone together with its states.
  EXPECT_TRUE(a->GetBehaviours<AnimTestStateProbe>().empty());

  auto copy = Instantiate(a->gameObject())->GetComponent<Animator>();
  ASSERT_TRUE(copy);
  // The copied object refers to the same controller instance but plays its states on its own.
  EXPECT_EQ(copy->runtimeAnimatorController().get(), other.get());
  EXPECT_TRUE(copy->GetCurrentAnimatorStateInfo(0).IsName("Closed"));

  a->SetRuntimeAnimatorController(nullptr);
  // Without a controller the queries return empty results instead of failing: no layers, and a
  // state info with hash 0.
  EXPECT_FALSE(a->isInitialized());
  EXPECT_EQ(a->layerCount(), 0);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).fullPathHash, 0);
  a->Update(0.1f);  // nothing to play, nothing happens
}

TEST_F(AnimatorTest, DestroyingTheAnimatorFromAnEventStopsTheRestOfItsUpdate) {
  auto a = Animated(Controller(R"({
    "clips": [{"name": "C", "length": 1, "events": [{"time": 0.1, "function": "Boom"},
                                                     {"time": 0.2, "function": "TakeInt", "int": 1}]}],
    "layers": [{"name": "Base Layer", "states": [{"name": "C", "clip": "C"}]}]})"));
  a->gameObject().AddComponent<Destroyer>();
  // Both events, at 0.1 s and 0.2 s, fall into this one frame. Boom runs first and destroys the
  // object, so TakeInt must be dropped although a receiver for it had been added. The second frame
  // shows that nothing is delivered later either.
  Frame(0.5f);
  Frame(0.5f);
  EXPECT_EQ(calls(), std::vector<std::string>{"boom"});
  // A Ref to a destroyed object tests as false.
  EXPECT_FALSE(a);
}

// A curve of one member of a vector field slides a rectangle along that
// axis: the other axis keeps where the rectangle stands, also after the
// rectangle was moved directly; a member the field lacks, or a member of a
// plain number, is one error line and animates nothing.
TEST_F(AnimatorTest, ACurveOfOneMemberOfAVectorFieldMovesARectangleAlongThatAxis) {
  auto canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>()->SetSizeDelta({1000.0f, 500.0f});
  auto a = Animated(Controller(R"({
    "parameters": [{"name": "Go", "type": "Trigger"}],
    "clips": [{"name": "Rest", "length": 1, "curves": [
                {"type": "RectTransform", "property": "anchoredPosition_.x", "keys": [{"time": 0, "value": 0}]}]},
              {"name": "Slide", "length": 1, "curves": [
                {"type": "RectTransform", "property": "anchoredPosition_.x", "linear": true,
                 "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 400}]}]}],
    "layers": [{"name": "Base Layer", "states": [
      {"name": "Rest", "clip": "Rest", "transitions": [{"to": "Slide", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
      {"name": "Slide", "clip": "Slide"}]}]})"),
                    "Button");
  auto rect = a->gameObject().AddComponent<RectTransform>();
  a->transform().SetParent(&canvas->transform(), false);
  // The x of -50 is there to be overwritten by the resting key, and the y of 30 to show that a
  // curve on x leaves it alone.
  rect->SetAnchoredPosition({-50.0f, 30.0f});
  Frame(0.25f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 0.0f) << "the resting key";
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 30.0f);
  a->SetTrigger("Go");
  struct Row {
    float dt, x, y;
    float moveY;  // the rectangle's local y set directly after the frame (NaN: none)
  };
  // NaN serves as "no move" because every ordinary number is a valid y. It compares unequal even
  // to itself, so the test below has to use std::isnan.
  const float none = std::numeric_limits<float>::quiet_NaN();
  // The trigger switches in the first of these frames, so Slide starts there at x 0. Each later
  // frame adds 0.25 * 400 = 100. The y of -20 set after the second frame has to survive the
  // following ones.
  for (const Row& row :
       {Row{0.25f, 0.0f, 30.0f, none}, Row{0.25f, 100.0f, 30.0f, -20.0f}, Row{0.25f, 200.0f, -20.0f, none},
        Row{0.25f, 300.0f, -20.0f, none}, Row{0.25f, 400.0f, -20.0f, none}}) {
    Frame(row.dt);
    SCOPED_TRACE("at x " + std::to_string(row.x));
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, row.x);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, row.y);
    EXPECT_FLOAT_EQ(rect->transform().position().x, row.x) << "the rectangle itself moved";
    if (!std::isnan(row.moveY)) {
      const Vector3 at = rect->transform().localPosition();
      // Only y is changed; x and z are written back as read, so the slide continues from where the
      // curve left it.
      rect->transform().SetLocalPosition({at.x, row.moveY, at.z});
    }
  }
  EXPECT_EQ(log().Count(LogType::Error), 0u);

  struct Bad {
    const char* property;
    const char* says;
  };
  for (const Bad& bad :
       {Bad{"anchoredPosition_.q", "no number member 'q'"}, Bad{"glow.x", "no number member 'x'"}}) {
    SCOPED_TRACE(bad.property);
    // Cleared for each case so that the count below covers this animator alone.
    log().Clear();
    // The property is spliced between two raw strings. The temporary string behind c_str() lives
    // until the end of the full expression, long enough for Controller to parse it.
    auto b = Animated(
        Controller((std::string(R"({"clips": [{"name": "C", "length": 1, "curves": [{"property": ")") +
                    bad.property + R"(", "keys": [{"time": 0, "value": 5}]}]}],
      "layers": [{"name": "Base Layer", "states": [{"name": "C", "clip": "C"}]}]})")
                       .c_str()));
    auto other = b->gameObject().AddComponent<RectTransform>();
    // Two frames, so that an error logged anew in each update would give a count of 2.
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(log().Count(LogType::Error), 1u) << "reported once";
    const std::vector<std::string> lines = log().Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(bad.says) != std::string::npos;
    })) << ::testing::PrintToString(lines);
    // The key's value is 5, so any write through the bad curve would move one of these fields away
    // from 0. The receiver is the one built for this case.
    EXPECT_FLOAT_EQ(receiver->glow, 0.0f);
    EXPECT_FLOAT_EQ(other->anchoredPosition().x, 0.0f);
  }
}

}  // namespace
}  // namespace engine
