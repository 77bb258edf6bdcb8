/*
 * Exercises WaitForTasks, a set of running routines that can be awaited whole or up to a tagged
 * entry. A test adds routines of known length, starts Await on the stepper's host, steps the
 * virtual clock and checks the frame stored in ended, where -1 means the wait is still going.
 */
#include "common/WaitForTasks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/WaitTestSupport.h"
#include "common/WaitFor.h"
#include "engine/Time.h"

namespace Corvane::Util {
namespace {

using engine::Routine;
using Test::FrameStepper;

// With 0 frames the loop is skipped and the routine ends without suspending.
Routine RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
}

Routine Quick() { co_return; }

Routine Throws() {
  co_await engine::NextFrame{};
  throw std::runtime_error("task failed");
}

// Awaits the set and records the frame in which the wait ended.
Routine Await(WaitForTasks* tasks, const void* tag, int* endedFrame) {
  if (tag) {
    co_await tasks->WaitForTasksUpTo("test", tag);
  } else {
    co_await tasks->WaitForAllTasks("test");
  }
  *endedFrame = engine::Time::frameCount;
}

class WaitForTasksTest : public ::testing::Test {
 protected:
  // Must be declared before tasks, which takes its host: members are built in this order and
  // destroyed in reverse, so the engine outlives the task set.
  FrameStepper frames;
  WaitForTasks tasks{"Test.WaitForTasks", 5.0f, frames.host()};
  int ended = -1;
};

TEST_F(WaitForTasksTest, EmptySetEndsAtOnce) {
  frames.Start(Await(&tasks, nullptr, &ended));
  // Starting a routine runs it up to its first suspension, so a wait that ends at once shows
  // without a step.
  EXPECT_EQ(ended, engine::Time::frameCount);
}

TEST_F(WaitForTasksTest, FinishedTasksAreRemovedWithinTheFrame) {
  tasks.AddTask(Quick(), nullptr);
  tasks.AddTask(RunFrames(1), nullptr);
  frames.Step();
  ASSERT_EQ(tasks.entries().size(), 2u) << "finished entries stay until a wait";
  EXPECT_TRUE(tasks.entries()[0].isComplete);
  frames.Start(Await(&tasks, nullptr, &ended));
  EXPECT_EQ(ended, engine::Time::frameCount);
  EXPECT_TRUE(tasks.entries().empty());
  EXPECT_FALSE(tasks.isWaiting());
}

TEST_F(WaitForTasksTest, WaitsForEveryTaskIncludingLaterOnes) {
  tasks.AddTask(RunFrames(2), nullptr);
  int start = engine::Time::frameCount;
  frames.Start(Await(&tasks, nullptr, &ended));
  tasks.AddTask(RunFrames(4), nullptr);
  frames.Steps(3);
  EXPECT_EQ(ended, -1);
  frames.Steps(2);
  // The four-frame task added during the wait sets the end, not the two-frame one; the wait may
  // notice it a frame late.
  EXPECT_GE(ended, start + 4);
  EXPECT_LE(ended, start + 5);
}

TEST_F(WaitForTasksTest, UpToATagWaitsForEarlierEntriesOnly) {
  int tagB = 0;
  tasks.AddTask(RunFrames(2), nullptr);        // A
  tasks.AddTask(RunFrames(100), &tagB);        // B
  auto c = tasks.AddTask(RunFrames(100), nullptr);  // C
  int start = engine::Time::frameCount;
  frames.Start(Await(&tasks, &tagB, &ended));
  frames.Steps(3);
  EXPECT_EQ(ended, start + 2);
  // Only C, with id 3, is left: the wait took the tagged B off the list along with A, though B's
  // 100 frames are far from over.
  ASSERT_EQ(tasks.entries().size(), 1u);
  EXPECT_EQ(tasks.entries()[0].id, 3);
  EXPECT_TRUE(c.running());
}

TEST_F(WaitForTasksTest, TimesOutOnRealTimeEvenAtTimeScaleZero) {
  engine::Time::timeScale = 0;
  tasks.AddTask(RunFrames(100000), nullptr);
  frames.Start(Await(&tasks, nullptr, &ended));
  frames.Steps(49, 0.1f);  // 4.9 s
  EXPECT_EQ(ended, -1);
  // 51 steps of 0.1 s make 5.1 s, clearly past the 5 s time-out, so rounding near the limit does
  // not matter.
  frames.Steps(2, 0.1f);
  EXPECT_NE(ended, -1);
  // The drain keeps going: the entry is still being waited for.
  EXPECT_TRUE(tasks.isWaiting());
  // The stuck entry has left the list: a later wait on finished work ends at once.
  int again = -1;
  tasks.AddTask(Quick(), nullptr);
  frames.Start(Await(&tasks, nullptr, &again));
  EXPECT_EQ(again, engine::Time::frameCount);
}

TEST_F(WaitForTasksTest, EmptyRoutineIsNotTrackedAndIdsGoOn) {
  tasks.AddTask(Quick(), nullptr);
  // A default-made Routine holds no coroutine: the returned handle tests false and no id is used
  // up, so the next task gets 2.
  EXPECT_FALSE(tasks.AddTask(Routine(), nullptr));
  tasks.AddTask(Quick(), nullptr);
  auto e = tasks.entries();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].id, 1);
  EXPECT_EQ(e[1].id, 2);
}

TEST_F(WaitForTasksTest, AFailedTaskCountsAsEnded) {
  tasks.AddTask(Throws(), nullptr);
  frames.Start(Await(&tasks, nullptr, &ended));
  // Three steps last 0.3 s, far below the 5 s time-out, so only the failure can have ended the
  // wait.
  frames.Steps(3);
  EXPECT_NE(ended, -1) << "the wait must not last until the time-out";
  EXPECT_FALSE(frames.EngineErrors().empty()) << "the failure is logged";
}

TEST_F(WaitForTasksTest, CloneSharesEntriesButNotTheList) {
  tasks.AddTask(RunFrames(1), nullptr);
  WaitForTasks copy = tasks.Clone();
  EXPECT_EQ(copy.timeout(), 5.0f);
  EXPECT_EQ(copy.logTag(), "Test.WaitForTasks");
  frames.Step();
  ASSERT_EQ(copy.entries().size(), 1u);
  EXPECT_TRUE(copy.entries()[0].isComplete) << "the same entry objects";
  copy.AddTask(Quick(), nullptr);
  EXPECT_EQ(tasks.entries().size(), 1u);
  EXPECT_EQ(copy.entries().size(), 2u);
}

}  // namespace
}  // namespace Corvane::Util
