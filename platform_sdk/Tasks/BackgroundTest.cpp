#include "platform_sdk/Tasks/Background.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/executor/Executor.h"
#include "platform/executor/GateTestSupport.h"

namespace Brennic::Platform::Sdk::Tasks {
namespace {

using namespace std::chrono_literals;

using platform::test::Gate;

// Each test starts with every worker of the earlier tests given back: a
// worker ends a moment after its last task, and one still counted would make
// the next test's tasks queue.
class BackgroundTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(WaitForIdle(5s)) << "the earlier tests' tasks still run"; }
};

// Threads left idle by earlier tasks are claimed one task each: slow tasks
// posted back to back onto idle threads leave none for the quick task, which
// then gets a thread of its own.
TEST_F(BackgroundTest, AQuickTaskNeverWaitsBehindSlowOnes) {
  constexpr int kSlow = 4;
  {
    Gate warm;  // kSlow threads, then idle again
    for (int i = 0; i < kSlow; ++i) RunInBackground(warm.Slow());
    ASSERT_TRUE(warm.WaitFor([](Gate& g) { return g.started_ == kSlow; }));
    warm.Open();
    ASSERT_TRUE(warm.WaitFor([](Gate& g) { return g.finished_ == kSlow; }));
  }
  Gate gate;
  for (int i = 0; i < kSlow; ++i) RunInBackground(gate.Slow());
  RunInBackground(gate.Quick());
  EXPECT_TRUE(gate.WaitFor([](Gate& g) { return g.quick_.size() == 1u; }, 5s)) << "the quick task waited";
  EXPECT_TRUE(gate.WaitFor([](Gate& g) { return g.started_ == kSlow; }));
  EXPECT_EQ(gate.finished_, 0);
  gate.Open();
  EXPECT_TRUE(gate.WaitFor([](Gate& g) { return g.quick_.size() == 1u && g.finished_ == kSlow; }));
}

// With every thread busy a task queues, and runs as soon as one is free.
TEST_F(BackgroundTest, BeyondTheMaximumTasksQueueAndAllRun) {
  Gate gate;
  for (int i = 0; i < kMaxBackgroundThreads; ++i) RunInBackground(gate.Slow());
  ASSERT_TRUE(gate.WaitFor([](Gate& g) { return g.started_ == kMaxBackgroundThreads; }));
  RunInBackground(gate.Quick());
  EXPECT_FALSE(gate.WaitFor([](Gate& g) { return !g.quick_.empty(); }, 200ms))
      << "more threads than the maximum";
  gate.Open();
  EXPECT_TRUE(
      gate.WaitFor([](Gate& g) { return g.quick_.size() == 1u && g.finished_ == kMaxBackgroundThreads; }));
}

// A queued task that throws ends alone: the worker that took it goes on with
// the tasks queued behind it, in order. One worker is let go; the others stay
// held, so only that one can take the queue.
TEST_F(BackgroundTest, AQueuedTaskThatThrowsLeavesTheRestOfTheQueueToRun) {
  Gate one, others;
  RunInBackground(one.Slow());
  for (int i = 1; i < kMaxBackgroundThreads; ++i) RunInBackground(others.Slow());
  ASSERT_TRUE(one.WaitFor([](Gate& g) { return g.started_ == 1; }));
  ASSERT_TRUE(others.WaitFor([](Gate& g) { return g.started_ == kMaxBackgroundThreads - 1; }));
  RunInBackground([] { throw std::runtime_error("broken task"); });
  RunInBackground(one.Quick(1));
  RunInBackground(one.Quick(2));
  one.Open();
  EXPECT_TRUE(one.WaitFor([](Gate& g) { return g.quick_.size() == 2u; }, 5s))
      << "the queue stopped at the throw";
  EXPECT_EQ(one.quick_, (std::vector<int>{1, 2}));
  others.Open();
  EXPECT_TRUE(others.WaitFor([](Gate& g) { return g.finished_ == kMaxBackgroundThreads - 1; }));
}

// In a process of its own, as it shuts the process's executor down: the
// tasks running end, the one queued behind them is dropped unrun, and none
// is taken afterwards.
TEST(BackgroundDeathTest, AtTheExecutorsShutdownQueuedTasksAreDroppedAndNewOnesRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Gate gate;
        for (int i = 0; i < kMaxBackgroundThreads; ++i) RunInBackground(gate.Slow());
        if (!gate.WaitFor([](Gate& g) { return g.started_ == kMaxBackgroundThreads; })) std::_Exit(2);
        RunInBackground(gate.Quick());
        std::thread opener([&] {
          std::this_thread::sleep_for(100ms);
          gate.Open();
        });
        const bool ended = platform::executor::Executor::Instance().Shutdown(10s);
        opener.join();
        RunInBackground(gate.Quick());
        const bool idle = WaitForIdle(1s);
        std::this_thread::sleep_for(50ms);
        std::_Exit(ended && idle && gate.WaitFor([](Gate& g) {
          return g.finished_ == kMaxBackgroundThreads;
        }) && gate.quick_.empty()
                       ? 0
                       : 1);
      },
      testing::ExitedWithCode(0), "refused: the executor has shut down");
}

}  // namespace
}  // namespace Brennic::Platform::Sdk::Tasks
