/*
 * Tests the general helpers: countdown texts and timers, coroutine wrappers, object building,
 * colours, geometry, and the list, function and sequence extensions. Time moves only by hand. The
 * fixture feeds the server clock from serverMs, and the stepper advances frames by chosen amounts
 * of scaled time. Timers use both: the server clock says how much is left, scaled time says when
 * to look again, so a test has to move each of them. The DoLater test stands apart from the
 * fixture because it needs a booted application object.
 */
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/LocalizationTestSupport.h"
#include "app/WaitTestSupport.h"
#include "common/FuncExtensions.h"
#include "common/ListExtensions.h"
#include "common/Log.h"
#include "common/LogCaptureTestSupport.h"
#include "common/SequenceUtils.h"
#include "common/Utils.h"
#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/math/Random.h"

namespace Corvane {
namespace {

using engine::Vector3;
using Tolvar::Log;

// Server clock and localization under the test's control.
class UtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The function is static but captures this, so TearDown must clear it before the fixture goes
    // away.
    Utils::ServerEpochMs = [this] { return serverMs; };
  }
  void TearDown() override {
    Utils::ServerEpochMs = nullptr;
  }
  // Countdown texts look up their unit names by key, so both the short and the long set are given
  // here.
  Corvane::Test::ScopedTextSource texts{{"timeDays", "d"},          {"timeHour", "h"},           {"timeMinute", "m"},
                               {"timeSecond", "s"},        {"timeDaysLong", "days"},    {"timeHourLong", "hours"},
                               {"timeMinuteLong", "minutes"}, {"timeSecondLong", "seconds"}};
  // Keeps the log order, so an index in the result tells which failure came first.
  std::vector<std::string> Exceptions() const {
    std::vector<std::string> out;
    for (const auto& l : log.lines()) {
      if (l.level == Log::Level::Exception) out.push_back(l.tag + ": " + l.message);
    }
    return out;
  }

  // In milliseconds, while most helpers take or return seconds.
  double serverMs = 1'000'000.0;
  Corvane::Test::LogCapture log;
  Corvane::Test::FrameStepper stepper;
};

// From one day up only days and hours are shown: 90061 s is 1 d 1 h 1 min 1 s and gives "1d 01h".
// Below that, hours bring minutes and seconds along, as 7529 s gives 2 h 5 min 29 s. 59.9996 s is
// rounded before it is split, so it reads 1m 00s and not 59s. The cap matches the largest int64_t
// count of milliseconds, which is 106,751,991,167 days and 7 hours. NaN and negative times read as
// zero.
TEST_F(UtilsTest, CountdownTexts) {
  struct Case {
    double seconds;
    bool longDesc;
    const char* text;
  } cases[] = {
      {90061, false, "T-1d 01h"},
      {90061, true, "T-1 days 01 hours"},
      {3599, false, "T-59m 59s"},
      {600, false, "T-10m 00s"},
      {600, true, "T-10 minutes 00 seconds"},
      {59.9996, false, "T-1m 00s"},
      {9, false, "T-09s"},
      {7529, false, "T-02h 05m 29s"},
      {7529, true, "T-02 hours 05 minutes 29 seconds"},
      {86400 + 4 * 3600 + 59, false, "T-1d 04h"},
      // Out of range: saturated, never a wrapped negative text.
      {1e300, false, "T-106751991167d 07h"},
      {std::numeric_limits<double>::infinity(), false, "T-106751991167d 07h"},
      {9223372036854775.807, false, "T-106751991167d 07h"},
      {std::numeric_limits<double>::quiet_NaN(), false, "T-00s"},
      {-65, false, "T-00s"},
      {-std::numeric_limits<double>::infinity(), false, "T-00s"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::CountdownText("T-", c.seconds, c.longDesc), c.text) << c.seconds;
}

TEST_F(UtilsTest, UpdateTimerRewritesEachSecondAndFinishesWithoutWriting) {
  std::vector<std::string> shown;
  int finished = 0;
  // 2.5 s are left and whole seconds are cut off, not rounded, so the first text is "02s".
  stepper.Start(Utils::UpdateTimer(
      "", serverMs + 2500.0, [&](const std::string& t) { shown.push_back(t); }, [&] { ++finished; }, false));
  EXPECT_EQ(shown, (std::vector<std::string>{"02s"})) << "written at once";
  stepper.Steps(2, 0.25f);
  EXPECT_EQ(shown.size(), 1u) << "once per scaled second";
  // 1.5 s are left now, but the label changes only when the next two steps complete one scaled
  // second since the first text.
  serverMs += 1000;
  stepper.Steps(2, 0.25f);
  serverMs += 1000;
  // 0.5 s are left: the text is already "00s", yet the timer is not finished while any time
  // remains.
  stepper.Steps(4, 0.25f);
  EXPECT_EQ(shown, (std::vector<std::string>{"02s", "01s", "00s"})) << "the server clock is read afresh each pass";
  EXPECT_EQ(finished, 0);
  // Now 0.5 s past the end, so the next pass calls onFinish and writes no text.
  serverMs += 1000;
  stepper.Steps(4, 0.25f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(shown.size(), 3u) << "the label keeps its last text";

  shown.clear();
  // The end time equals the server time, and nothing left already counts as expired. The callback
  // runs inside Start, before any step.
  stepper.Start(Utils::UpdateTimer(
      "x", serverMs, [&](const std::string& t) { shown.push_back(t); }, [&] { ++finished; }, true));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(finished, 2) << "expired at the start: onFinish without writing";
}

TEST_F(UtilsTest, CallAfterExpireTimeWaitsOneScaledSecondAfterExpiry) {
  int called = 0;
  // Expired 5 ms ago, and the call still waits a full scaled second: nothing after 0.9 s, done by
  // 1.1 s. The check skips 1.0 s, where the float sum of ten steps could fall on either side.
  stepper.Start(Utils::CallAfterExpireTime(serverMs - 5.0, [&] { ++called; }));
  stepper.Steps(9, 0.1f);
  EXPECT_EQ(called, 0);
  stepper.Steps(2, 0.1f);
  EXPECT_EQ(called, 1);
  // The two helpers are inverses: RealTimeLeft turns an end time in milliseconds into seconds
  // left, ExpireTimeUntil turns seconds into an end time.
  EXPECT_NEAR(Utils::RealTimeLeft(serverMs + 1500), 1.5, 1e-9);
  EXPECT_DOUBLE_EQ(Utils::ExpireTimeUntil(2.0), serverMs + 2000);
}

TEST_F(UtilsTest, WaitsWithTimeouts) {
  struct Outcome {
    bool done = false;
    int frame = -1;
  };
  // Awaits a routine and notes the frame in which it ended. The lambda captures nothing; its
  // parameters are copied into the coroutine frame, while the Outcome objects must outlive the
  // routine.
  auto track = [](engine::Routine wait, Outcome* out) -> engine::Routine {
    co_await wait;
    out->done = true;
    out->frame = engine::Time::frameCount;
  };
  Outcome untilAtOnce, untilTimeout, whileAtOnce, whileDeadline;
  const int start = engine::Time::frameCount;
  // Start runs the routine up to its first wait, so a condition that already holds needs no step
  // at all.
  stepper.Start(track(Utils::WaitUntilWithTimeout([] { return true; }, 5.0f), &untilAtOnce));
  EXPECT_TRUE(untilAtOnce.done) << "ends in the same frame";
  // Even a timeout of 0 lasts one frame, because game time has to pass the start before the wait
  // gives up.
  stepper.Start(track(Utils::WaitUntilWithTimeout([] { return false; }, 0.0f), &untilTimeout));
  stepper.Start(track(Utils::WaitWhileWithTimeout([] { return false; }, 5.0f), &whileAtOnce));
  EXPECT_TRUE(whileAtOnce.done);
  stepper.Start(track(Utils::WaitWhileWithTimeout([] { return true; }, 0.5f), &whileDeadline));
  EXPECT_FALSE(untilTimeout.done);
  stepper.Step(0.1f);
  EXPECT_TRUE(untilTimeout.done) << "the first frame in which game time has moved on";
  EXPECT_EQ(untilTimeout.frame, start + 1);
  // With the step above this makes four, or 0.4 s. The fifth reaches the 0.5 s deadline, which is
  // why the recorded frame is start + 5 although a sixth step is run.
  stepper.Steps(3, 0.1f);
  EXPECT_FALSE(whileDeadline.done);
  stepper.Steps(2, 0.1f);
  EXPECT_TRUE(whileDeadline.done) << "ends at the deadline";
  EXPECT_EQ(whileDeadline.frame, start + 5);
}

// Counts its runs, so a retry would show, and throws only after a frame, so the failure arises on
// resuming and not at the start.
engine::Routine Failing(int* steps) {
  ++*steps;
  co_await engine::NextFrame{};
  throw std::runtime_error("inner broke");
}

// Fails a frame after the nested routine did, which gives the wrapper one failure at each of two
// depths.
engine::Routine Outer(int* steps, bool* resumed) {
  co_await Failing(steps);
  *resumed = true;  // the level above goes on after the nested failure
  co_await engine::NextFrame{};
  throw std::logic_error("outer broke");
}

// The inner failure is logged and Outer is resumed as if the await had ended normally; Outer's own
// exception is then logged second. Neither one leaves the wrapper.
TEST_F(UtilsTest, SafeCoroutineWrapperLogsFailuresAtEveryDepth) {
  int steps = 0;
  bool resumed = false;
  auto handle = stepper.Start(Utils::SafeCoroutineWrapper("SAFE", [&] { return Outer(&steps, &resumed); }));
  stepper.Steps(4);
  auto exceptions = Exceptions();
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(resumed);
  // Fatal, because the lines below index into the list.
  ASSERT_EQ(exceptions.size(), 2u);
  EXPECT_NE(exceptions[0].find("SAFE: "), std::string::npos);
  EXPECT_NE(exceptions[0].find("inner broke"), std::string::npos);
  EXPECT_NE(exceptions[1].find("outer broke"), std::string::npos);
  EXPECT_EQ(stepper.EngineErrors().size(), 2u) << "only the two logged lines reach the console; nothing escapes";

  // Without a co_ keyword the lambda is a plain function that throws before a routine exists. The
  // wrapper takes a factory rather than a finished routine, so it can catch this too, and the log
  // line is there with no step taken.
  stepper.Start(Utils::SafeCoroutineWrapper("SAFE", []() -> engine::Routine { throw std::runtime_error("no start"); }));
  exceptions = Exceptions();
  ASSERT_EQ(exceptions.size(), 3u);
  EXPECT_NE(exceptions[2].find("no start"), std::string::npos);
}

TEST_F(UtilsTest, DoAfterDelayUsesScaledSeconds) {
  int called = 0;
  // 500 ms of scaled time: not yet run after 0.4 s, run by 0.6 s.
  stepper.Start(Utils::DoAfterDelay([&] { ++called; }, std::chrono::milliseconds(500)));
  stepper.Steps(4, 0.1f);
  EXPECT_EQ(called, 0);
  stepper.Steps(2, 0.1f);
  EXPECT_EQ(called, 1);
}

TEST_F(UtilsTest, LerpScaleAndPositionEndsExactlyAtTheEndPose) {
  auto go = engine::GameObject::Create("Mover");
  engine::Ref<engine::Transform> t(&go->transform());
  stepper.Start(Utils::LerpScaleAndPosition(t, Vector3(0, 0, 0), Vector3(10, 20, 30), Vector3(1, 1, 1),
                                            Vector3(3, 3, 3), 1.0f));
  // A quarter of the way: x is 2.5, z is 7.5 and the scale is 1 + 0.25 * 2 = 1.5.
  stepper.Step(0.25f);
  EXPECT_NEAR(t->position().x, 2.5f, 1e-4f);
  EXPECT_NEAR(t->position().z, 7.5f, 1e-4f);
  EXPECT_NEAR(t->localScale().y, 1.5f, 1e-4f);
  // These steps overshoot the duration by 0.5 s. The pose must stop at the end values exactly, so
  // it is compared without a tolerance.
  stepper.Steps(5, 0.25f);
  EXPECT_EQ(t->position(), Vector3(10, 20, 30));
  EXPECT_EQ(t->localScale(), Vector3(3, 3, 3));

  auto other = engine::GameObject::Create("Instant");
  engine::Ref<engine::Transform> u(&other->transform());
  stepper.Start(Utils::LerpScaleAndPosition(u, Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(1, 1, 1),
                                            Vector3(2, 2, 2), 0.0f));
  stepper.Step(0.1f);
  EXPECT_EQ(u->position(), Vector3(1, 1, 1)) << "a zero duration finishes at the first update";
}

TEST_F(UtilsTest, ObjectBuildingPathAndChildren) {
  auto root = engine::GameObject::Create("Root");
  auto panel = Utils::Named(engine::GameObject::Create("x"), "Panel");
  // Under returns the child, and the position it takes is local to the new parent.
  Utils::Under(panel, &root->transform(), Vector3(1, 2, 3));
  auto button = Utils::Under(engine::GameObject::Create("Button"), &panel->transform());
  EXPECT_EQ(Utils::Path(*button), "/Root/Panel/Button");
  EXPECT_EQ(Utils::Path(*root), "/Root");
  EXPECT_EQ(panel->transform().localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(button->transform().localScale(), Vector3::one());

  button->SetActive(false);
  Utils::WithLayer(root, 5, true);
  EXPECT_EQ(button->layer(), 5) << "inactive objects too";
  Utils::WithLayer(panel, 7, false);
  EXPECT_EQ(panel->layer(), 7);
  EXPECT_EQ(button->layer(), 5);
  // Takes layer 7 from the panel, which the call above had moved without its child.
  Utils::WithParentLayer(button, false);
  EXPECT_EQ(button->layer(), 7);
  // An empty reference passes through as empty, with no parent touched.
  EXPECT_FALSE(Utils::Under(engine::Ref<engine::GameObject>(), &root->transform()));

  for (int i = 0; i < 6; ++i) Utils::Under(engine::GameObject::Create("c" + std::to_string(i)), &root->transform());
  // The play mode flag is global, so it is saved here and put back before the children are read.
  const bool wasPlaying = engine::Application::isPlaying();
  engine::Application::SetPlaying(false);  // outside play mode children go at once
  int index = 0;
  // True means destroy, and the walk starts at the last child: c5, c3, c1 and finally Panel get
  // the even indexes 0, 2, 4 and 6 and go, while c4, c2 and c0 stay.
  Utils::DestroyAllChildren(root->transform(), [&](engine::Transform&) { return index++ % 2 == 0; });
  engine::Application::SetPlaying(wasPlaying);
  std::vector<std::string> left;
  for (auto* c : root->transform().children()) left.push_back(c->gameObject().name());
  EXPECT_EQ(left, (std::vector<std::string>{"c0", "c2", "c4"})) << "every other child from the last, order kept";
}

TEST_F(UtilsTest, GraphTypesColoursAndGeometry) {
  EXPECT_EQ(Utils::GetGraphType("OnTurnEnd"), "OnTurnEnd");
  EXPECT_EQ(Utils::GetGraphType("DebutBehaviour"), "DebutBehaviour");
  EXPECT_EQ(Utils::GetGraphType("LandEvent"), "LandEvent");
  EXPECT_EQ(Utils::GetGraphType("PlayCardBehaviour"), "PlayCardBehaviour");
  EXPECT_EQ(Utils::GetGraphType("IntroVOBehaviour"), "IntroVOBehaviour") << "found in the hero's table";
  EXPECT_EQ(Utils::GetGraphType("Nonsense"), std::nullopt);

  const engine::Color c(0.1f, 0.2f, 0.3f, 0.4f);
  // Whole numbers are taken on a scale of 255, so 128 gives 0.50196 and 510 gives 2. Floats are
  // used as they are, so the type of the literal decides the result.
  EXPECT_NEAR(Utils::WithAlpha(c, 128).a, 0.50196f, 1e-5f);
  EXPECT_FLOAT_EQ(Utils::WithRed(c, 510).r, 2.0f) << "not clamped";
  EXPECT_FLOAT_EQ(Utils::WithGreen(c, 0.75f).g, 0.75f);
  // The function receives the old channel value, 0.3, and the other channels are kept.
  const auto doubled = Utils::WithBlue(c, Utils::ChannelFunction([](float b) { return b * 2; }));
  EXPECT_FLOAT_EQ(doubled.b, 0.6f);
  EXPECT_FLOAT_EQ(doubled.r, 0.1f);
  EXPECT_EQ(Utils::WithXZ(Vector3(1, 2, 3), 7, 9), Vector3(7, 2, 9));
  EXPECT_EQ(Utils::WithZ(engine::Vector2(1, 2), 5), Vector3(1, 2, 5));

  // Only the corner (1, 1) lies inside the rectangle.
  const std::array<Vector3, 4> partly = {Vector3(-5, -5, 0), Vector3(-5, 1, 0), Vector3(1, 1, 0), Vector3(1, -5, 0)};
  EXPECT_TRUE(Utils::IsWithinRect(partly, engine::Rect(0, 0, 100, 100))) << "a partial overlap counts";
  const std::array<Vector3, 4> outside = {Vector3(200, 200, 0), Vector3(200, 300, 0), Vector3(300, 300, 0),
                                          Vector3(300, 200, 0)};
  EXPECT_FALSE(Utils::IsWithinRect(outside, engine::Rect(0, 0, 100, 100)));

  Vector3 hit;
  EXPECT_TRUE(Utils::LinePlaneIntersection(hit, Vector3(0, 10, 0), Vector3(0, -1, 0), Vector3(0, 1, 0), Vector3()));
  EXPECT_EQ(hit, Vector3(0, 0, 0));
  // The result depends on the length of lineVec, so pass a unit vector to get the true point on
  // the plane.
  EXPECT_TRUE(Utils::LinePlaneIntersection(hit, Vector3(0, 10, 0), Vector3(0, -2, 0), Vector3(0, 1, 0), Vector3()));
  EXPECT_EQ(hit, Vector3(0, 5, 0)) << "a lineVec of length 2 lands at half the distance";
  // A direction parallel to the plane returns false and also overwrites hit with zero, so the
  // earlier point is lost.
  EXPECT_FALSE(Utils::LinePlaneIntersection(hit, Vector3(0, 10, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3()));
  EXPECT_EQ(hit, Vector3::zero());
}

TEST_F(UtilsTest, ListFuncAndSequenceHelpers) {
  // A fixed seed gives a known generator state to compare with after the two shuffles that must
  // not draw.
  engine::Random::InitState(7);
  std::vector<int> one = {1};
  ListExtensions::Shuffle(one);
  std::vector<int> none;
  ListExtensions::Shuffle(none);
  EXPECT_EQ(engine::Random::state(), [] {
    engine::Random::InitState(7);
    return engine::Random::state();
  }()) << "no random number drawn for fewer than two elements";
  std::vector<int> many = {1, 2, 3, 4, 5, 6, 7, 8};
  ListExtensions::Shuffle(many);
  // Sorting a copy shows that the shuffle lost and doubled nothing; the order it produced is not
  // checked.
  std::vector<int> sorted = many;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // Toggle removes a value that is present and appends one that is absent, so after two calls 3 is
  // back but at the end.
  ListExtensions::Toggle(many, 3);
  EXPECT_EQ(many.size(), 7u);
  ListExtensions::Toggle(many, 3);
  EXPECT_EQ(many.back(), 3);

  std::function<void(int)> empty;
  int sum = 0;
  // An empty function is skipped and reported with false. The form with a result returns its last
  // argument, here -1, instead.
  EXPECT_FALSE(FuncExtensions::Call(empty, 1));
  EXPECT_TRUE(FuncExtensions::Call(std::function<void(int)>([&](int v) { sum += v; }), 4));
  EXPECT_EQ(sum, 4);
  EXPECT_EQ(FuncExtensions::Call(std::function<int(int, int)>(), 1, 2, -1), -1);
  EXPECT_EQ(FuncExtensions::Call(std::function<int(int, int)>([](int a, int b) { return a + b; }), 1, 2, -1), 3);

  const std::vector<int> a = {1, 2}, b = {3}, nothing;
  std::vector<int> walked;
  // The three walks give 1, 2, 3, then 1, 2, and then 3 alone, since an empty first list still
  // lets the second follow.
  for (int v : Tolvar::SequenceUtils::AppendIf(a, true, b)) walked.push_back(v);
  for (int v : Tolvar::SequenceUtils::AppendIf(a, false, b)) walked.push_back(v);
  for (int v : Tolvar::SequenceUtils::AppendIf(nothing, true, b)) walked.push_back(v);
  EXPECT_EQ(walked, (std::vector<int>{1, 2, 3, 1, 2, 3}));
  EXPECT_TRUE(Tolvar::SequenceUtils::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
  // The padding is taken off at both ends without a clamp: 10 - 2 * 6 = -2.
  const auto r = Tolvar::SequenceUtils::VerticalPadding(engine::Rect(0, 0, 10, 10), 6);
  EXPECT_FLOAT_EQ(r.y, 6);
  EXPECT_FLOAT_EQ(r.height, -2) << "more than half gives a negative size";
}

}  // namespace
}  // namespace Corvane

namespace Corvane {
namespace {

// DoLater hangs its routine on the application object, which survives a scene load, so the delayed
// call still arrives. The first block lets its stepper go before the harness takes over the
// engine.
TEST(UtilsDoLaterTest, RunsOnTheApplicationObjectAcrossSceneChanges) {
  {
    Corvane::Test::FrameStepper stepper;
    EXPECT_FALSE(Utils::DoLater([] {}, std::chrono::milliseconds(1))) << "no application object: nothing starts";
  }
  Corvane::Test::AppHarness h;
  h.BootAndStart({"Startup", "Other"});
  ASSERT_TRUE(h.App());
  int called = 0;
  EXPECT_TRUE(Utils::DoLater([&] { ++called; }, std::chrono::milliseconds(100)));
  // Loaded while the 100 ms are still running. Three frames are too short for the delay, and five
  // more complete it.
  engine::SceneManager::LoadScene("Other");
  h.Frames(3);
  EXPECT_EQ(called, 0);
  h.Frames(5);
  EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace Corvane
