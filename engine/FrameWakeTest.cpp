#include "engine/FrameWake.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Time.h"
#include "engine/routine/RoutineTestSupport.h"
#include "engine/routine/Scheduler.h"

namespace engine {
namespace {

Routine RestWaitsSeconds(float s) { co_await Seconds{s}; }
Routine RestWaitsRealtime(float s) { co_await RealtimeSeconds{s}; }
Routine RestWaitsFrames() { co_await Frames{3}; }
Routine RestWaitsNextFrame() { co_await NextFrame{}; }

// The waits tell an unpaced loop whether the coming frames have anything to
// do: waits on time alone give their earliest deadlines, any wait checked
// every frame makes the frames polled.
TEST(FrameWakeTest, PendingWaitsTellPolledFramesFromDeadlines) {
  Scheduler sched;
  test::FrameDriver drive{sched};
  RoutineHostPtr host = test::MakeHost("Host");
  EXPECT_FALSE(sched.PendingWaits().polled);
  EXPECT_FALSE(sched.PendingWaits().scaledDeadline);

  RoutineHandle later = sched.Start(host, RestWaitsSeconds(5.0f));
  sched.Start(host, RestWaitsSeconds(2.0f));
  sched.Start(host, RestWaitsRealtime(1.5f));
  Scheduler::Pending timed = sched.PendingWaits();
  EXPECT_FALSE(timed.polled);
  ASSERT_TRUE(timed.scaledDeadline && timed.realDeadline);
  EXPECT_FLOAT_EQ(*timed.scaledDeadline, Time::time + 2.0f);
  EXPECT_NEAR(*timed.realDeadline, sched.realtimeNow() + 1.5, 1e-6);

  for (auto polled : {RestWaitsFrames, RestWaitsNextFrame}) {
    RoutineHandle h = sched.Start(host, polled());
    EXPECT_TRUE(sched.PendingWaits().polled);
    sched.Stop(h);
    EXPECT_FALSE(sched.PendingWaits().polled) << "a stopped wait asks nothing";
  }
  sched.Stop(later);
  EXPECT_FLOAT_EQ(*sched.PendingWaits().scaledDeadline, Time::time + 2.0f);
}

TEST(FrameWakeTest, ANotificationEndsTheRestAtOnceEvenWhenItCameFirst) {
  using Clock = std::chrono::steady_clock;
  const auto rest = [](std::chrono::microseconds length) {
    const Clock::time_point begin = Clock::now();
    FrameWake::Rest(length);
    return Clock::now() - begin;
  };
  FrameWake::Notify();
  EXPECT_LT(rest(std::chrono::seconds(5)), std::chrono::seconds(1));
  // The notification was used up: the next rest runs its length.
  EXPECT_GE(rest(std::chrono::milliseconds(20)), std::chrono::milliseconds(19));
}

// Polled frames rest briefly while a reply's or a tap's chain of frames
// runs, and as long as a 60 Hz frame once nothing has come for a while.
TEST(FrameWakeTest, PolledFramesRestLongerOnceNothingHasComeForAWhile) {
  FrameWake::Notify();
  EXPECT_EQ(FrameWake::PolledRest(), FrameWake::kPollRest) << "just after a notification";
  FrameWake::Rest(FrameWake::kBusySpan);  // used up at once: the notification came first
  std::this_thread::sleep_for(FrameWake::kBusySpan + std::chrono::milliseconds(5));
  EXPECT_EQ(FrameWake::PolledRest(), FrameWake::kIdlePollRest) << "nothing came for the busy span";
  std::thread([] { FrameWake::Notify(); }).join();
  EXPECT_EQ(FrameWake::PolledRest(), FrameWake::kPollRest) << "a reply from another thread";
  FrameWake::Rest(FrameWake::kBusySpan);
}

}  // namespace
}  // namespace engine
