/*
 * Drives small object trees through frames and compares the callbacks that ran, and their order,
 * with the expected ones. Most tests add a Probe, whose calls land in a shared trace as
 * "Object.Callback", read whole or by prefix. Routines and frame phases are followed through small
 * behaviours with a log or counter of their own. Frame() also carries out deferred destruction and
 * releases memory, so a check before it and one after it can see different states.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/KernelTestSupport.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"

namespace engine {
namespace {

using test::MakeObject;
using test::Probe;
using test::trace;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifeCycle : public ::testing::Test, public test::KernelTest {};

TEST_F(LifeCycle, DeferredDestroyKeepsTheTreeUsableUntilTheEndOfTheFrame) {
  auto root = MakeObject("Root");
  auto child = MakeObject("Child", &root->transform());
  root->AddComponent<Probe>();
  auto childProbe = child->AddComponent<Probe>();
  // Lets Awake, OnEnable, Start and the first updates pass, so that after the Clear the trace
  // holds only what the destruction causes.
  Frame();
  trace().Clear();

  Destroy(root);
  EXPECT_TRUE(root) << "still alive in the frame of the call";
  EXPECT_TRUE(childProbe);
  EXPECT_EQ(childProbe->name(), "Child");
  EXPECT_THAT(trace().calls, IsEmpty());

  Frame();
  EXPECT_FALSE(root);
  EXPECT_FALSE(child);
  EXPECT_FALSE(childProbe);
  // No Update for an object pending destruction; OnDisable for the whole tree, then OnDestroy.
  EXPECT_THAT(trace().calls,
              ElementsAre("Root.OnDisable", "Child.OnDisable", "Root.OnDestroy", "Child.OnDestroy"));
}

TEST_F(LifeCycle, DestroyedObjectsReadAbsentEverywhereAndThrowOnUse) {
  auto g = MakeObject("G");
  auto p = g->AddComponent<Probe>();
  Ref<Component> asComponent = p;
  Ref<Object> asObject = g;
  // A handle built from a raw pointer takes the object's own cell, so it goes absent together with
  // the others.
  Ref<Transform> t(&g->transform());
  // A copy of the shared pointer keeps the record readable after the object's memory is gone.
  const auto cell = g->cell();
  Destroy(g);
  Frame();
  for (bool alive : {static_cast<bool>(g), static_cast<bool>(p), static_cast<bool>(asComponent),
                     static_cast<bool>(asObject), static_cast<bool>(t)})
    EXPECT_FALSE(alive);
  EXPECT_TRUE(g == nullptr);
  EXPECT_EQ(p.get(), nullptr);
  EXPECT_THROW(g->name(), MissingReferenceError);
  EXPECT_THROW((void)*p, MissingReferenceError);
  // Casting an absent handle gives another absent handle; unlike a dereference it does not throw.
  EXPECT_FALSE(p.as<Behaviour>());
  // The memory went in the end-of-frame phase.
  EXPECT_EQ(cell->object.load(), nullptr);
}

TEST_F(LifeCycle, MemoryOfImmediatelyDestroyedObjectsLastsUntilTheEndOfTheFrame) {
  auto g = MakeObject("G");
  auto p = g->AddComponent<Probe>();
  // The cell shows the two steps apart: the handle reads absent as soon as DestroyImmediate
  // returns, while the object pointer turns null only when the frame ends.
  const auto cell = p->cell();
  DestroyImmediate(g);
  EXPECT_FALSE(p);
  EXPECT_THAT(trace().Only("G.OnD"), ElementsAre("G.OnDisable", "G.OnDestroy"));
  EXPECT_NE(cell->object.load(), nullptr) << "memory is kept until the frame ends";
  Frame();
  EXPECT_EQ(cell->object.load(), nullptr);
}

// A routine that destroys its own host at once and then goes on in the same step.
class SelfDestroyer : public Behaviour {
 public:
  // Has to be set before the routine starts, because Run writes through it without a null check.
  std::vector<std::string>* log = nullptr;
  // Still reads self->log and self->alive() after the destroy. That works only because the memory
  // of a destroyed object is kept until the end of the frame.
  static Routine Run(SelfDestroyer* self) {
    DestroyImmediate(&self->gameObject());
    self->log->push_back(std::string("after destroy, host alive: ") + (self->alive() ? "yes" : "no"));
    co_await NextFrame{};
    self->log->push_back("never: stopped with its host");
  }
};

TEST_F(LifeCycle, RoutineThatDestroysItsHostImmediatelyFinishesItsStep) {
  std::vector<std::string> log;
  auto g = MakeObject("Restarter");
  auto s = g->AddComponent<SelfDestroyer>();
  s->log = &log;
  // The first step runs inside StartCoroutine, up to the first co_await, so the log has its line
  // before any frame. The host is dead by then and the routine is never resumed.
  auto handle = s->StartCoroutine(SelfDestroyer::Run(s.get()));
  EXPECT_THAT(log, ElementsAre("after destroy, host alive: no"));
  Frames(3);
  EXPECT_THAT(log, ElementsAre("after destroy, host alive: no"));
  EXPECT_FALSE(handle.running());
}

TEST_F(LifeCycle, DelayedDestroyHappensAtTheEndOfTheFirstFrameAtOrAfterTheDelay) {
  struct Case {
    float delay;
    int framesAlive;  // frames of 0.1 s after the call that still see the object
  };
  // With 0.25 s the object outlives the frames ending at 0.1 s and 0.2 s and goes with the one at
  // 0.3 s, so 2 are counted. With 1.0 s the tenth frame reaches the delay, so 9 are counted.
  // Delays of 0 and 0.1 s both end with the first frame.
  for (const Case c : {Case{0.0f, 0}, Case{0.1f, 0}, Case{0.25f, 2}, Case{1.0f, 9}}) {
    auto g = MakeObject("G");
    Frame(0.1f);
    Destroy(g, c.delay);
    Destroy(g, c.delay);  // twice is harmless
    int alive = 0;
    // The cap of 20 ends the loop even for an object that never goes; the count would then be 20
    // and fail the check.
    for (int i = 0; i < 20 && g; ++i) {
      Frame(0.1f);
      if (g) ++alive;
    }
    EXPECT_EQ(alive, c.framesAlive) << "delay " << c.delay;
  }
}

TEST_F(LifeCycle, AComponentCanBeDestroyedAloneButNotTheTransform) {
  auto g = MakeObject("G");
  auto p = g->AddComponent<Probe>();
  Destroy(p);
  // Refused with a logged error: the object keeps its transform and stays alive.
  Destroy(Ref<Object>(&g->transform()));
  Frame();
  EXPECT_FALSE(p);
  EXPECT_TRUE(g);
  EXPECT_FALSE(g->GetComponent<Probe>());
  EXPECT_TRUE(g->GetComponent<Transform>());
  EXPECT_EQ(log().Count(LogType::Error), 1u);
}

// Destroys another object from its Update, as the losing application object does.
class Loser : public Probe {
 public:
  void Update() override {
    // Records the call first, so the trace shows that this one Update did run.
    Probe::Update();
    // The target is the object this component sits on. LateUpdate is still ahead in the frame, and
    // the test below expects it to be skipped.
    Destroy(&gameObject());
  }
};

TEST_F(LifeCycle, ObjectsPendingDestructionGetNoFurtherCalls) {
  auto a = MakeObject("A");
  a->AddComponent<Loser>();
  auto fresh = MakeObject("Fresh");
  fresh->AddComponent<Probe>();
  Destroy(fresh);  // before its first Start
  Frame();
  EXPECT_THAT(trace().Only("A.Update"), ElementsAre("A.Update"));
  EXPECT_THAT(trace().Only("A.LateUpdate"), IsEmpty());
  EXPECT_THAT(trace().Only("Fresh.Start"), IsEmpty());
  EXPECT_THAT(trace().Only("Fresh.Update"), IsEmpty());
}

TEST_F(LifeCycle, AwakeAndOnEnableRunInsideAddComponentOnActiveObjectsOnly) {
  auto parent = MakeObject("Parent");
  parent->SetActive(false);
  auto child = MakeObject("Child", &parent->transform());
  child->AddComponent<Probe>();
  EXPECT_THAT(trace().calls, IsEmpty()) << "inactive parent: asleep";

  auto active = MakeObject("Active");
  active->AddComponent<Probe>();
  EXPECT_THAT(trace().calls, ElementsAre("Active.Awake", "Active.OnEnable"));

  trace().Clear();
  // Activating the parent delivers what the child missed while asleep, Awake first and then
  // OnEnable.
  parent->SetActive(true);
  EXPECT_THAT(trace().calls, ElementsAre("Child.Awake", "Child.OnEnable"));
}

TEST_F(LifeCycle, AwakeRunsForDisabledComponentsButOnEnableWaits) {
  auto g = MakeObject("G");
  g->SetActive(false);
  auto p = g->AddComponent<Probe>();
  // Disabled while the object is still inactive, before either callback has run. Awake then needs
  // only an active object, OnEnable an enabled component as well.
  p->SetEnabled(false);
  g->SetActive(true);
  EXPECT_THAT(trace().calls, ElementsAre("G.Awake"));
  p->SetEnabled(true);
  EXPECT_THAT(trace().calls, ElementsAre("G.Awake", "G.OnEnable"));
}

TEST_F(LifeCycle, StartRunsOnceBeforeTheFirstUpdateInTheNextUpdatePhase) {
  auto g = MakeObject("G");
  g->AddComponent<Probe>();
  // Toggling before the first frame must neither bring Start forward nor make it run twice.
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_THAT(trace().Only("G.Start"), IsEmpty()) << "never inside AddComponent or SetActive";
  Frame();
  Frame();
  EXPECT_THAT(trace().Only("G.Start"), ElementsAre("G.Start"));
  const auto& calls = trace().calls;
  // find gives the first match, and end() when there is none, so a missing Start would fail the
  // comparison too.
  const auto start = std::find(calls.begin(), calls.end(), "G.Start");
  const auto update = std::find(calls.begin(), calls.end(), "G.Update");
  EXPECT_LT(start, update);
}

// Adds a component during its own Start: that one starts a frame later.
class Spawner : public Probe {
 public:
  // The new Probe gets Awake and OnEnable inside this call, but its Start waits for the next
  // update phase although the current one is still running.
  void Start() override {
    Probe::Start();
    auto g = GameObject::Create("Spawned");
    g->AddComponent<Probe>();
  }
};

TEST_F(LifeCycle, ComponentsAddedDuringTheUpdatePhaseStartInTheNextOne) {
  MakeObject("S")->AddComponent<Spawner>();
  Frame();
  // LateUpdate is missing as well: in the frame of its creation the component gets no frame calls
  // at all.
  EXPECT_THAT(trace().Only("Spawned."), ElementsAre("Spawned.Awake", "Spawned.OnEnable"));
  Frame();
  EXPECT_THAT(trace().Only("Spawned."), ElementsAre("Spawned.Awake", "Spawned.OnEnable", "Spawned.Start",
                                                    "Spawned.Update", "Spawned.LateUpdate"));
}

TEST_F(LifeCycle, EnableAndDisableFollowEveryChangeOfActiveAndEnabled) {
  auto parent = MakeObject("P");
  auto g = MakeObject("G", &parent->transform());
  auto p = g->AddComponent<Probe>();
  Frame();
  trace().Clear();
  // One change with the callbacks it must cause, none if the effective state stays the same, and
  // the value of isActiveAndEnabled afterwards.
  struct Step {
    std::function<void()> act;
    std::vector<std::string> expected;
    bool activeAndEnabled;
  };
  // The steps build on each other, so their order matters. The component goes off first, then the
  // parent; enabling the component again has no effect until the parent is back on, and only then
  // does OnEnable run.
  const std::vector<Step> steps = {
      {[&] { p->SetEnabled(false); }, {"G.OnDisable"}, false},
      {[&] { p->SetEnabled(false); }, {}, false},
      {[&] { parent->SetActive(false); }, {}, false},
      {[&] { p->SetEnabled(true); }, {}, false},  // still under an inactive parent
      {[&] { parent->SetActive(true); }, {"G.OnEnable"}, true},
      {[&] { g->SetActive(false); }, {"G.OnDisable"}, false},
      {[&] { g->SetActive(true); }, {"G.OnEnable"}, true},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    trace().Clear();
    steps[i].act();
    EXPECT_EQ(trace().calls, steps[i].expected) << "step " << i;
    EXPECT_EQ(p->isActiveAndEnabled(), steps[i].activeAndEnabled) << "step " << i;
  }
  // A Start left pending by the toggling would run in this frame; none does, since it already ran
  // before the loop.
  Frame();
  EXPECT_THAT(trace().Only("G.Awake"), IsEmpty());
  EXPECT_THAT(trace().Only("G.Start"), IsEmpty());
}

// Records the frame phase it runs in.
class PhaseProbe : public Behaviour {
 public:
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void Start() override { StartCoroutine(Loop()); }
  void Update() override { log->push_back(tag + ".Update"); }
  void LateUpdate() override { log->push_back(tag + ".LateUpdate"); }
  void FixedUpdate() override { log->push_back(tag + ".FixedUpdate"); }
  // A member routine: it runs on its host and stops with it.
  Routine Loop() {
    // Waits before it logs, so the step that runs inside StartCoroutine leaves no line.
    for (;;) {
      co_await NextFrame{};
      log->push_back(tag + ".Routine");
    }
  }
};

TEST_F(LifeCycle, PhasesRunInOrderAndBehavioursInCreationOrder) {
  std::vector<std::string> log;
  // Created out of alphabetical order, so that sorting by name could not pass for creation order.
  for (const char* n : {"B", "A", "C"}) {
    auto p = MakeObject(n)->AddComponent<PhaseProbe>();
    p->log = &log;
    p->tag = n;
  }
  // With steps of 0.02 s the 0.04 s frame below holds two, and a step visits all three behaviours
  // before the next begins.
  Time::fixedDeltaTime = 0.02f;
  Frame(0.02f);  // starts the routines
  log.clear();
  Frame(0.04f);  // two fixed steps
  EXPECT_THAT(log,
              ElementsAre("B.FixedUpdate", "A.FixedUpdate", "C.FixedUpdate", "B.FixedUpdate", "A.FixedUpdate",
                          "C.FixedUpdate", "B.Update", "A.Update", "C.Update", "B.Routine", "A.Routine",
                          "C.Routine", "B.LateUpdate", "A.LateUpdate", "C.LateUpdate"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Its routine never ends by itself, so a handle that no longer runs was stopped from outside.
class Looper : public Behaviour {
 public:
  int ticks = 0;
  Routine Tick() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
};

TEST_F(LifeCycle, RoutinesStopWhenTheirBehaviourIsDisabledDeactivatedOrDestroyed) {
  struct Case {
    const char* what;
    // Gets the parent, the looper and the handle; a case uses just the one it needs.
    std::function<void(Ref<GameObject>, Ref<Looper>, RoutineHandle&)> stop;
  };
  const std::vector<Case> cases = {
      {"disabled", [](auto, auto l, auto&) { l->SetEnabled(false); }},
      {"parent deactivated", [](auto p, auto, auto&) { p->SetActive(false); }},
      {"destroyed", [](auto, auto l, auto&) { Destroy(l); }},
      {"StopCoroutine", [](auto, auto l, auto& h) { l->StopCoroutine(h); }},
      {"StopAllCoroutines", [](auto, auto l, auto&) { l->StopAllCoroutines(); }},
  };
  for (const Case& c : cases) {
    auto parent = MakeObject("P");
    auto looper = MakeObject("L", &parent->transform())->AddComponent<Looper>();
    RoutineHandle h = looper->StartCoroutine(looper->Tick());
    Frame();
    EXPECT_TRUE(h.running()) << c.what;
    c.stop(parent, looper, h);
    // The check waits for a frame because Destroy is deferred and takes effect only at its end.
    Frame();
    EXPECT_FALSE(h.running()) << c.what;
  }
  auto off = MakeObject("Off");
  off->SetActive(false);
  auto idle = off->AddComponent<Looper>();
  // The handle returned for a refused start converts to false, and the refusal logs the one error
  // counted below.
  EXPECT_FALSE(idle->StartCoroutine(idle->Tick())) << "refused on an inactive host";
  EXPECT_EQ(log().Count(LogType::Error), 1u);
}

}  // namespace
}  // namespace engine
