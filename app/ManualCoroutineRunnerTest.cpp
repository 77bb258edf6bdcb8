/*
 * Drives a ManualCoroutineRunner through hand steps, waits and exceptions, then awaits a
 * CallbackWaiter from ordinary routines. The routines append to a Trace owned by the test, so its
 * contents and frame numbers show when each part ran. FrameStepper supplies the frames and the
 * host on which waits resume; time passes only when a test steps it.
 */
#include "app/ManualCoroutineRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/WaitTestSupport.h"
#include "common/CallbackWaiter.h"
#include "common/Log.h"
#include "common/WaitFor.h"
#include "engine/Time.h"

namespace {

using engine::Routine;
using Corvane::Test::FrameStepper;
using Trace = std::vector<std::string>;

Routine ThreeSteps(Trace* t) {
  t->push_back("first@" + std::to_string(engine::Time::frameCount));
  co_yield nullptr;
  t->push_back("second@" + std::to_string(engine::Time::frameCount));
  co_await WaitFor::Seconds(1.0f);
  t->push_back("third@" + std::to_string(engine::Time::frameCount));
}

// The first part runs in the constructor, at frame 1. Three idle frames lead to frame 4, where
// Step() starts the one-second wait. Nine frames of 0.1 s reach only 0.9 s at frame 13; the tenth,
// frame 14, ends the wait and the routine with it.
TEST(ManualCoroutineRunner, StepsByHandAndByItsWaits) {
  FrameStepper frames;
  Trace trace;
  ManualCoroutineRunner runner(ThreeSteps(&trace), frames.host());
  EXPECT_EQ(trace, Trace({"first@1"}));
  frames.Steps(3);
  EXPECT_EQ(trace.size(), 1u) << "idle until the owner steps";
  runner.Step();  // frame 4
  EXPECT_EQ(trace, Trace({"first@1", "second@4"}));
  frames.Steps(9, 0.1f);
  EXPECT_EQ(trace.size(), 2u);
  frames.Steps(2, 0.1f);
  EXPECT_EQ(trace.back(), "third@14");
  EXPECT_FALSE(runner.running());
  runner.Step();
  runner.Step();
  EXPECT_EQ(trace.size(), 3u);
}

// Both entries carry frame 1 because Step() is called before any frame passes. The wait then has
// no host to run on, so twenty frames never bring the third entry.
TEST(ManualCoroutineRunner, WithoutAnApplicationObjectAWaitCannotResume) {
  FrameStepper frames;
  Trace trace;
  ManualCoroutineRunner runner(ThreeSteps(&trace));
  runner.Step();
  frames.Steps(20);
  EXPECT_EQ(trace, Trace({"first@1", "second@1"}));
  EXPECT_FALSE(frames.EngineErrors().empty());
}

// The frame's wait puts the throw after the runner's constructor, so the exception travels through
// the awaiting short routine and is raised again at the outer co_await.
Routine Inner(Trace* t) {
  co_await engine::NextFrame{};
  t->push_back("inner");
  throw std::runtime_error("inner broke");
}

Routine FailsAfterANestedRoutine(Trace* t) {
  co_await Inner(t);
  t->push_back("unreachable");
}

Routine FailsAtOnce() {
  throw std::logic_error("bad start");
  // Never reached, but it makes the function a coroutine: the throw then happens in the runner's
  // first step, not in the call that builds its argument.
  co_return;
}

TEST(ManualCoroutineRunner, ARoutineThatThrowsIsDroppedAndLogged) {
  FrameStepper frames;
  Tolvar::Log::ResetForTesting();
  Tolvar::Log::Initialize(std::this_thread::get_id());
  std::vector<std::pair<std::string, std::string>> lines;
  int key = 0;
  Tolvar::Log::RegisterCallback(Tolvar::Log::LogCallback(
      &key, [&](Tolvar::Log::Level l, const std::string& tag, const std::string& m) {
        if (l == Tolvar::Log::Level::Exception) lines.emplace_back(tag, m);
      }));

  ManualCoroutineRunner atOnce(FailsAtOnce(), frames.host(), "Forge");
  EXPECT_FALSE(atOnce.running());

  Trace trace;
  ManualCoroutineRunner nested(FailsAfterANestedRoutine(&trace), frames.host(), "Forge");
  frames.Steps(2);
  EXPECT_EQ(trace, Trace({"inner"}));
  EXPECT_FALSE(nested.running());
  nested.Step();
  EXPECT_EQ(trace.size(), 1u);

  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].first, "Forge");
  EXPECT_EQ(lines[0].second, "std::logic_error: bad start");
  EXPECT_EQ(lines[1].second, "std::runtime_error: inner broke");
  Tolvar::Log::ResetForTesting();
}

// ---- CallbackWaiter -----------------------------------------------------------

using Waiter = CallbackWaiter<std::string, int>;

// The shared pointer is held by value, so the waiter lives as long as the suspended routine.
Routine AwaitWaiter(std::shared_ptr<Waiter> w, Trace* t) {
  co_await w;
  t->push_back(w->Success ? "ok:" + w->Result : "fail:" + std::to_string(w->Failure));
}

TEST(CallbackWaiter, EndsOnTheFirstCallback) {
  FrameStepper frames;
  Trace trace;
  auto ok = std::make_shared<Waiter>();
  auto bad = std::make_shared<Waiter>();
  auto onSuccess = ok->SuccessFunction();
  frames.Start(AwaitWaiter(ok, &trace));
  frames.Start(AwaitWaiter(bad, &trace));
  frames.Steps(2);
  EXPECT_TRUE(trace.empty());
  onSuccess("profile");
  bad->FailureCallback(404);
  frames.Step();
  EXPECT_EQ(trace, Trace({"ok:profile", "fail:404"}));
  // A later call overwrites the fields.
  bad->SuccessCallback("late");
  EXPECT_TRUE(bad->Success);
  EXPECT_EQ(bad->Result, "late");
}

// With the callback made before the await, the routine finishes inside Start, without a single
// Step.
TEST(CallbackWaiter, AlreadyCalledCostsNoFrame) {
  FrameStepper frames;
  Trace trace;
  auto w = std::make_shared<Waiter>();
  w->SuccessCallback("ready");
  frames.Start(AwaitWaiter(w, &trace));
  EXPECT_EQ(trace, Trace({"ok:ready"}));
}

}  // namespace
