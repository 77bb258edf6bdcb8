/*
 * Steps an engine frame by frame and checks how frames drive the time fields, fixed steps,
 * coroutine waits, focus and pause notices, quitting and the run loop. Small behaviours record
 * what they saw in a callback, and the test reads the record after the frame. The Time fields are
 * static, so tests measure from a baseline or call Restart first. A new behaviour gets Start in
 * its first frame, hence the zero-length frames before counting begins.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/KernelTestSupport.h"
#include "engine/Time.h"
#include "engine/routine/Routine.h"

namespace engine {
namespace {

using test::Probe;
using test::trace;
using ::testing::ElementsAre;

class FrameLoop : public ::testing::Test, public test::KernelTest {};

// Reads the clock fields twice in its Update, with real time passing between.
class SlowReader : public Behaviour {
 public:
  // Must be set before the first frame, since Update uses it unchecked.
  VirtualClock* clock = nullptr;
  float time0 = 0, time1 = 0, unscaled0 = 0, unscaled1 = 0, delta0 = 0, delta1 = 0;
  double real0 = 0, real1 = 0;
  void Update() override {
    time0 = Time::time;
    unscaled0 = Time::unscaledTime;
    delta0 = Time::deltaTime;
    real0 = Time::realtimeSinceStartup();
    clock->Advance(0.5);  // slow work
    time1 = Time::time;
    unscaled1 = Time::unscaledTime;
    delta1 = Time::deltaTime;
    real1 = Time::realtimeSinceStartup();
  }
};

TEST_F(FrameLoop, FrameFieldsStayFixedWhileRealTimeReadsLive) {
  auto r = GameObject::Create("R")->AddComponent<SlowReader>();
  r->clock = &clock();
  const int32_t before = Time::frameCount;
  Frame(0.1f);
  EXPECT_EQ(Time::frameCount, before + 1);
  EXPECT_EQ(r->time0, r->time1);
  EXPECT_EQ(r->unscaled0, r->unscaled1);
  EXPECT_EQ(r->delta0, r->delta1);
  EXPECT_DOUBLE_EQ(r->real1 - r->real0, 0.5);
  // The 0.5 s spent inside the first Update came after that frame had read the clock, so it falls
  // to this frame: 0.5 + 0.1 = 0.6.
  Frame(0.1f);
  EXPECT_EQ(Time::frameCount, before + 2);
  EXPECT_NEAR(Time::unscaledDeltaTime, 0.6f, 1e-6f) << "the slow frame's real time counts";
}

class FixedCounter : public Behaviour {
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

TEST_F(FrameLoop, FixedStepsFollowTheScaledTimeAccumulatorWithTheDeltaCap) {
  struct Case {
    std::vector<float> frames;
    float timeScale;
    int steps;
  };
  // Two frames of 0.05 s show the remainder carrying over: the first runs two steps and leaves
  // 0.01 s, the second then has 0.06 s and runs three. A time scale of 2 turns one such frame into
  // 0.1 s, again five steps.
  const std::vector<Case> cases = {
      {{0.02f}, 1.0f, 1},      {{0.01f, 0.01f}, 1.0f, 1}, {{0.05f, 0.05f}, 1.0f, 5},
      {{0.05f}, 2.0f, 5},      {{1.0f}, 1.0f, 16},  // capped at 1/3 s: 16 steps of 0.02 s
      {{0.5f, 0.5f}, 0.0f, 0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The accumulator has to start empty, or time left by one case would add steps to the next;
    // the capped case alone leaves about 0.013 s.
    Restart({});
    Time::timeScale = cases[i].timeScale;
    auto f = GameObject::Create("F")->AddComponent<FixedCounter>();
    Frame(0.0f);  // Start
    for (float dt : cases[i].frames) Frame(dt);
    EXPECT_EQ(f->steps, cases[i].steps) << "case " << i;
  }
}

TEST_F(FrameLoop, TheFirstFrameAfterAPauseSpansTheBackgroundTimeButScaledTimeIsCapped) {
  Frame(0.02f);
  engine().SetApplicationPause(true);
  clock().Advance(600.0);
  engine().SetApplicationPause(false);
  const float timeBefore = Time::time;
  Frame(0.02f);
  // The clock moved 600 s during the pause and 0.02 s for the frame. Floats near 600 lie about
  // 0.00006 apart, so the tolerance is wide.
  EXPECT_NEAR(Time::unscaledDeltaTime, 600.02f, 1e-3f);
  EXPECT_FLOAT_EQ(Time::deltaTime, Time::maximumDeltaTime);
  EXPECT_FLOAT_EQ(Time::time - timeBefore, Time::maximumDeltaTime);
}

// A script of waits whose resumption frames are recorded.
Routine Script(std::vector<std::string>* log) {
  for (int i = 0; i < 3; ++i) {
    co_await Seconds{0.05f};
    log->push_back("s" + std::to_string(i) + "@" + std::to_string(Time::frameCount));
    co_await RealtimeSeconds{0.03f};
    log->push_back("r" + std::to_string(i) + "@" + std::to_string(Time::frameCount));
  }
}

class ScriptHost : public Behaviour {
 public:
  // Start hands this pointer to the coroutine, so the vector must outlive the script's last wait.
  std::vector<std::string>* log = nullptr;
  void Start() override { StartCoroutine(Script(log)); }
};

TEST_F(FrameLoop, TheVirtualClockMovesOnlyWhenToldAndRunsRepeat) {
  std::vector<std::vector<std::string>> runs;
  for (int run = 0; run < 2; ++run) {
    Restart({});
    std::vector<std::string> log;
    GameObject::Create("H")->AddComponent<ScriptHost>()->log = &log;
    const double t0 = clock().Now();
    EXPECT_EQ(Time::realtimeSinceStartup(), t0);
    // The six waits sum to 0.24 s. Each may end up to a frame late, adding at most 0.096 s, so 30
    // frames (0.48 s) cover the whole script.
    for (int i = 0; i < 30; ++i) Frame(0.016f);
    EXPECT_NEAR(clock().Now() - t0, 30 * 0.016, 1e-6);
    runs.push_back(log);
  }
  EXPECT_EQ(runs[0].size(), 6u);
  // The entries contain frame numbers, so equality also needs the frame count to start from the
  // same value after each Restart.
  EXPECT_EQ(runs[0], runs[1]);
}

// Frames of a set game length on the real clock: game time, fixed steps and
// the frame's deltas count the length given, real time reads on as it is.
TEST_F(FrameLoop, AGameFrameCountsItsLengthWhateverRealTimePassed) {
  Engine real(EngineConfig{});
  auto f = GameObject::Create("F")->AddComponent<FixedCounter>();
  real.StepFrame(0.0f);  // Start
  // Baselines are taken after the Start frame, so the four game frames account for 4 * 0.05 = 0.2
  // s, which is ten steps.
  const float time0 = Time::time;
  const double real0 = Time::realtimeSinceStartup();
  const int steps0 = f->steps;
  for (int i = 0; i < 4; ++i) real.StepGameFrame(0.05f);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.05f);
  EXPECT_NEAR(Time::time - time0, 0.2f, 1e-5f);
  EXPECT_EQ(f->steps - steps0, 10) << "fixed steps of 0.02 s";
  EXPECT_LT(Time::realtimeSinceStartup() - real0, 0.2) << "no frame waited for its length";
}

TEST_F(FrameLoop, AGameFrameOnTheVirtualClockAdvancesIt) {
  const double t0 = clock().Now();
  engine().StepGameFrame(0.05f);
  EXPECT_NEAR(clock().Now() - t0, 0.05, 1e-9);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
}

TEST_F(FrameLoop, FocusAndPauseReachActiveBehavioursThenTheApplicationEvents) {
  std::vector<std::string> order;
  auto a = GameObject::Create("A");
  a->AddComponent<Probe>();
  auto off = GameObject::Create("Off");
  off->AddComponent<Probe>();
  off->SetActive(false);
  Application::focusChanged().Add(
      [&](bool f) { order.push_back(std::string("app.focus ") + (f ? "1" : "0")); });
  Application::pauseChanged().Add(
      [&](bool p) { order.push_back(std::string("app.pause ") + (p ? "1" : "0")); });
  trace().Clear();
  engine().SetApplicationFocus(false);
  order.insert(order.begin(), trace().calls.begin(), trace().calls.end());
  trace().Clear();
  engine().SetApplicationPause(true);
  std::vector<std::string> second = trace().calls;
  EXPECT_THAT(order, ElementsAre("A.Focus(false)", "app.focus 0", "app.pause 1"));
  EXPECT_THAT(second, ElementsAre("A.Pause(true)"));
  EXPECT_FALSE(engine().hasFocus());
  EXPECT_TRUE(engine().paused());
  // The handlers hold a reference to the local order, so they must be gone before the test
  // returns.
  Application::focusChanged().Clear();
  Application::pauseChanged().Clear();
}

TEST_F(FrameLoop, QuitCallsOnApplicationQuitThenDestroysWithTheQuittingFlagSet) {
  auto g = GameObject::Create("G");
  auto p = g->AddComponent<Probe>();
  Frame();
  trace().Clear();
  engine().Shutdown();
  EXPECT_THAT(trace().calls, ElementsAre("G.Quit", "G.OnDisable", "G.OnDestroy", "G.quittingAtDestroy"));
  EXPECT_FALSE(p);
  EXPECT_TRUE(Application::isQuitting());
}

class Quitter : public Behaviour {
 public:
  int updates = 0;
  void Update() override {
    if (++updates == 3) Application::Quit(7);
  }
};

TEST_F(FrameLoop, RunStopsAtTheFrameLimitOrWhenTheApplicationQuits) {
  Application::SetTargetFrameRate(50);
  EXPECT_EQ(engine().Run({.frames = 4, .seconds = {}}), 0);
  EXPECT_EQ(engine().framesRun(), 4);
  EXPECT_NEAR(clock().Now(), 4 * 0.02, 1e-9) << "paced frames on the virtual clock";

  // At 0.02 s a frame, 0.1 s takes five frames; framesRun adds up over calls, so it reads 4 + 5 =
  // 9.
  EXPECT_EQ(engine().Run({.frames = {}, .seconds = 0.1}), 0);
  EXPECT_EQ(engine().framesRun(), 9);

  auto q = GameObject::Create("Q")->AddComponent<Quitter>();
  // With no frame or time limit given, Quit is what ends this call; the frame that calls it is the
  // last, so updates stays at 3.
  EXPECT_EQ(engine().Run({}), 7);
  EXPECT_EQ(q->updates, 3);
}

}  // namespace
}  // namespace engine
