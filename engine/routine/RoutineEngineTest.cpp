// Routines driven by the frame loop, on real behaviours and scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/AsyncOperation.h"
#include "engine/ComponentOps.h"
#include "engine/KernelTestSupport.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/routine/Scheduler.h"

namespace engine {
namespace {

// Counts its routine's steps: ticks goes up before each suspension, so the step that runs inside
// StartCoroutine already counts as 1.
class Ticker : public Behaviour {
 public:
  int ticks = 0;
  static Routine Tick(Ticker* self) {
    for (;;) {
      ++self->ticks;
      co_await NextFrame{};
    }
  }
};

// Keeps its routine in a field and starts it again on every enable.
class Resumer : public Behaviour {
 public:
  std::vector<std::string> log;
  Routine held;
  void OnEnable() override {
    // Tests for a frame, not for an unfinished one: Steps is called a single time, and later
    // enables start the same frame again with its position kept.
    if (!held) held = Steps(this);
    StartCoroutine(held);
  }
  static Routine Steps(Resumer* self) {
    self->log.push_back("one");
    co_await Seconds{1.0f};
    self->log.push_back("two");
    co_await NextFrame{};
    self->log.push_back("three");
  }
};

class RoutineEngine : public ::testing::Test, public test::KernelTest {
 protected:
  Ref<Ticker> MakeTicker(const std::string& name, Transform* parent = nullptr) {
    auto g = GameObject::Create(name);
    if (parent) g->transform().SetParent(parent, false);
    auto t = g->AddComponent<Ticker>();
    handle = t->StartCoroutine(Ticker::Tick(t.get()));
    return t;
  }
  // Handle of the latest ticker; each MakeTicker overwrites it, so a test with two tickers must
  // copy it in between.
  RoutineHandle handle;
};

TEST_F(RoutineEngine, DisablingDeactivatingOrDestroyingTheHostStopsItsRoutines) {
  enum class How { Disable, DeactivateObject, DeactivateParent, Destroy, DestroyImmediate };
  for (How how :
       {How::Disable, How::DeactivateObject, How::DeactivateParent, How::Destroy, How::DestroyImmediate}) {
    SCOPED_TRACE(static_cast<int>(how));
    auto parent = GameObject::Create("Parent");
    Ref<Ticker> t = MakeTicker("T", &parent->transform());
    Frames(2);
    // One step at the start plus one in each of the two frames.
    ASSERT_EQ(t->ticks, 3);
    switch (how) {
      case How::Disable:
        t->SetEnabled(false);
        break;
      case How::DeactivateObject:
        t->gameObject().SetActive(false);
        break;
      case How::DeactivateParent:
        parent->SetActive(false);
        break;
      case How::Destroy:
        Destroy(&t->gameObject());
        break;
      case How::DestroyImmediate:
        DestroyImmediate(&t->gameObject());
        break;
    }
    // A Ref tests false once its object is destroyed, so the count then falls back to the 3
    // asserted above.
    const int ticks = t ? t->ticks : 3;
    Frames(3);
    if (t) {
      EXPECT_EQ(t->ticks, ticks);
    }
    // The handle outlives the host and reports a stopped routine as done too.
    EXPECT_TRUE(handle.done());
    EXPECT_TRUE(handle.stopped());
    if (t && how == How::Disable) {
      t->SetEnabled(true);  // enabling again does not bring the routine back
      Frames(2);
      EXPECT_EQ(t->ticks, ticks);
    }
    Destroy(parent);
    Frame();
  }

  // A disabled host refuses the start with an empty handle and one logged error. Ticker::Tick
  // still builds a frame, but initial_suspend keeps its body from running, so ticks stays 0.
  auto g = GameObject::Create("Off");
  auto off = g->AddComponent<Ticker>();
  off->SetEnabled(false);
  const std::size_t errors = log().Count(LogType::Error);
  EXPECT_FALSE(off->StartCoroutine(Ticker::Tick(off.get())));
  EXPECT_EQ(log().Count(LogType::Error), errors + 1);
  EXPECT_EQ(off->ticks, 0);
}

TEST_F(RoutineEngine, AHeldRoutineRestartedOnEnableGoesOnWhereItStopped) {
  auto g = GameObject::Create("R");
  auto r = g->AddComponent<Resumer>();
  EXPECT_EQ(r->log, std::vector<std::string>{"one"});
  r->SetEnabled(false);
  Frames(60, 0.1f);  // the one-second wait would have ended long ago
  EXPECT_EQ(r->log, std::vector<std::string>{"one"});
  r->SetEnabled(true);  // goes on at once after the interrupted wait
  // MoveNext drops the interrupted Seconds yield and resumes behind it, so the rest of the wait is
  // not served and "two" is logged before SetEnabled returns.
  EXPECT_EQ(r->log, (std::vector<std::string>{"one", "two"}));
  Frame();
  EXPECT_EQ(r->log, (std::vector<std::string>{"one", "two", "three"}));
}

// op is taken by value so the coroutine frame shares ownership of the operation; log is a bare
// pointer, so the vector must outlive the routine.
Routine AwaitLoad(std::shared_ptr<AsyncOperation> op, std::vector<std::string>* log) {
  co_await op;
  log->push_back("loaded " + SceneManager::GetActiveScene().name() + " @" + std::to_string(Time::frameCount));
}

TEST_F(RoutineEngine, RoutinesOfThePersistentHostSurviveASingleSceneLoad) {
  EngineConfig config;
  config.buildScenes = {SceneDef{"Scenes/First.scene", {}}, SceneDef{"Scenes/Second.scene", {}}};
  Restart(std::move(config));
  SceneManager::LoadScene("First");
  Frame();
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "First");

  Ref<Ticker> local = MakeTicker("InScene");
  RoutineHandle localHandle = handle;
  Ref<Ticker> app = MakeTicker("App");
  DontDestroyOnLoad(&app->gameObject());
  RoutineHandle appHandle = handle;

  std::vector<std::string> loads;
  auto op = SceneManager::LoadSceneAsync("Second");
  ASSERT_TRUE(op);
  app->StartCoroutine(AwaitLoad(op, &loads));
  // The cap of 10 frames makes a load that never completes fail the assertion below instead of
  // looping forever.
  for (int i = 0; i < 10 && !op->isDone(); ++i) Frame();
  ASSERT_TRUE(op->isDone());
  // A waiter resumed one frame late would leave loads empty here, as the loop stops in the frame
  // that completes the load.
  EXPECT_EQ(loads, std::vector<std::string>{"loaded Second @" + std::to_string(Time::frameCount)})
      << "the waiter resumes in the frame the load completes";
  Frames(2);
  // local goes with the first scene, while app is kept by DontDestroyOnLoad and goes on ticking
  // once per frame.
  EXPECT_FALSE(local);
  EXPECT_TRUE(localHandle.stopped());
  EXPECT_TRUE(appHandle.running());
  const int ticks = app->ticks;
  Frame();
  EXPECT_EQ(app->ticks, ticks + 1);
}

Routine RealTimeout(std::vector<std::string>* log) {
  co_await RealtimeSeconds{5.0f};
  log->push_back("timed out @" + std::to_string(Time::realtimeSinceStartup()));
}

TEST_F(RoutineEngine, RealtimeWaitsRunOnTheEngineClockAtTimeScaleZero) {
  auto g = GameObject::Create("Waiter");
  auto b = g->AddComponent<Ticker>();
  std::vector<std::string> log;
  const double start = Time::realtimeSinceStartup();
  Time::timeScale = 0.0f;
  b->StartCoroutine(RealTimeout(&log));
  // 49 frames of 0.1 s make 4.9 s, just short of the wait; two more reach 5.1 s, which leaves room
  // for float rounding.
  Frames(49, 0.1f);
  EXPECT_TRUE(log.empty());
  Frames(2, 0.1f);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_GE(Time::realtimeSinceStartup() - start, 5.0);
}

}  // namespace
}  // namespace engine
