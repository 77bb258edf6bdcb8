/*
 * Checks WaitFor's pools and the waits they hand out. The first tests compare addresses and pool
 * sizes; the later ones run routines on a FrameStepper and record when each goes on. The pools
 * live as long as the process and are shared by its tests, so sizes are compared with an earlier
 * reading or filled up to a mark, not assumed to start at zero.
 */
#include "common/WaitFor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/WaitTestSupport.h"
#include "engine/Time.h"
#include "engine/routine/Scheduler.h"

namespace {

using engine::Routine;
using Corvane::Test::FrameStepper;

TEST(WaitFor, PoolsReturnOneObjectPerLength) {
  EXPECT_EQ(&WaitFor::Seconds(1), &WaitFor::Seconds(1));
  EXPECT_NE(&WaitFor::Seconds(1), &WaitFor::SecondsRealtime(1));
  // Lengths are not matched within a tolerance: 0.5000001f lies just two float steps above 0.5f
  // and still gets its own object.
  EXPECT_NE(&WaitFor::Seconds(0.5f), &WaitFor::Seconds(0.5000001f));
  EXPECT_EQ(&WaitFor::Frames(3), &WaitFor::Frames(3));
  EXPECT_EQ(&WaitFor::Frames(3), &WaitFor::FramesObject(3).wait());
  EXPECT_EQ(WaitFor::FramesObject(3).frameCount(), 3);
  EXPECT_TRUE(std::holds_alternative<engine::Seconds>(WaitFor::Seconds(2)));
  EXPECT_TRUE(std::holds_alternative<engine::RealtimeSeconds>(WaitFor::SecondsRealtime(2)));
  EXPECT_TRUE(std::holds_alternative<engine::NextFrame>(WaitFor::NextFrame));
  EXPECT_TRUE(std::holds_alternative<engine::FixedStep>(WaitFor::FixedStep));
  EXPECT_TRUE(std::holds_alternative<engine::EndOfFrame>(WaitFor::EndOfFrame));
}

TEST(WaitFor, NonFiniteLengthsAddAtMostOneEntry) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const size_t scaled = WaitFor::SecondsCache().size();
  const size_t real = WaitFor::SecondsRealtimeCache().size();
  for (int i = 0; i < 3; ++i) {
    // NaN is unequal even to itself, so a plain lookup by key would miss at each call and add
    // entry after entry. One object must come back for either sign.
    EXPECT_EQ(&WaitFor::Seconds(nan), &WaitFor::Seconds(-nan));
    EXPECT_EQ(&WaitFor::SecondsRealtime(nan), &WaitFor::SecondsRealtime(nan));
    EXPECT_EQ(&WaitFor::Seconds(inf), &WaitFor::Seconds(inf));
  }
  EXPECT_TRUE(std::holds_alternative<engine::Seconds>(WaitFor::Seconds(nan)));
  EXPECT_TRUE(std::holds_alternative<engine::RealtimeSeconds>(WaitFor::SecondsRealtime(nan)));
  // Infinity equals itself and pools like any other length: one new entry, or none if it was there
  // before.
  EXPECT_LE(WaitFor::SecondsCache().size(), scaled + 1);  // infinity's entry
  // The real-time pool was asked for NaN alone, which must not be stored.
  EXPECT_EQ(WaitFor::SecondsRealtimeCache().size(), real);
}

TEST(WaitFor, WarnsOncePerNewEntryPastAThousand) {
  Corvane::Test::LogCapture log;  // the application log, initialised, writes the warnings to the console
  FrameStepper frames;
  // Fill the real-time pool up to 1000 entries with lengths no other test uses.
  float next = 100000.0f;
  while (WaitFor::SecondsRealtimeCache().size() < WaitFor::kPoolWarningSize) {
    WaitFor::SecondsRealtime(next);
    // Near 100000 floats lie 1/128 apart, so adding 1 here, or 0.5 below, gives an exact and new
    // key.
    next += 1.0f;
  }
  EXPECT_EQ(frames.EngineWarnings().size(), 0u);
  // The pool holds 1000 entries by now, so this makes number 1001 and the first warning; the
  // half-second variant makes 1002.
  WaitFor::SecondsRealtime(next);
  WaitFor::SecondsRealtime(next);  // already pooled: no warning
  WaitFor::SecondsRealtime(next + 0.5f);
  auto warnings = frames.EngineWarnings();
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0], Corvane::Format("The cache size of the float object pool is getting large: 1001 entries. "
                                         "New entry value: {0} seconds or frames.",
                                         next));
  EXPECT_THAT(warnings[1], ::testing::HasSubstr(Corvane::Format(": 1002 entries. New entry value: {0} seconds", next + 0.5f)));
  EXPECT_THAT(warnings[1], ::testing::HasSubstr(".5 seconds or frames."));
}

Routine WaitFrames(std::vector<int>* log, int n, int id) {
  co_await WaitFor::Frames(n);
  // Routine and frame share one number: routine 1 in frame 13 logs 1013.
  log->push_back(id * 1000 + engine::Time::frameCount);
  // Awaits the same pooled object a second time, to show that no count is left over from the first
  // wait.
  co_await WaitFor::Frames(n);
  log->push_back(id * 1000 + engine::Time::frameCount);
}

TEST(WaitFor, FramesCountsFromTheFirstPollPerRoutine) {
  FrameStepper frames;
  std::vector<int> log;
  frames.RunUntilFrame(10);
  frames.Start(WaitFrames(&log, 3, 1));  // first polled in frame 10
  frames.RunUntilFrame(12);
  EXPECT_TRUE(log.empty());
  frames.Step();  // 13
  EXPECT_EQ(log, std::vector<int>({1013}));
  frames.RunUntilFrame(16);  // the same object again counts afresh
  EXPECT_EQ(log, std::vector<int>({1013, 1016}));
}

TEST(WaitFor, RoutinesSharingAFramesObjectKeepTheirOwnCount) {
  FrameStepper frames;
  std::vector<int> log;
  frames.RunUntilFrame(10);
  frames.Start(WaitFrames(&log, 5, 1));
  frames.RunUntilFrame(12);
  frames.Start(WaitFrames(&log, 5, 2));
  frames.RunUntilFrame(17);
  // The first routine counts from frame 10 to 15, the second from 12 to 17. A count kept in the
  // shared object would mix them up.
  EXPECT_EQ(log, std::vector<int>({1015, 2017}));
}

Routine WaitReal(std::vector<double>* log, float s) {
  co_await WaitFor::SecondsRealtime(s);
  log->push_back(engine::Time::realtimeSinceStartup());
}

TEST(WaitFor, RealtimeWaitsKeepTheirOwnDeadline) {
  FrameStepper frames;
  std::vector<double> log;
  frames.Start(WaitReal(&log, 1.0f));  // t = 0
  frames.Step(0.5f);
  // Awaits the same object as the first routine, but its deadline is 0.5 + 1 = 1.5, so at 1.25 the
  // log still has one entry.
  frames.Start(WaitReal(&log, 1.0f));  // t = 0.5
  frames.Step(0.5f);                   // t = 1: the first goes on
  ASSERT_EQ(log.size(), 1u);
  frames.Step(0.25f);
  EXPECT_EQ(log.size(), 1u);
  frames.Step(0.25f);  // t = 1.5: the second goes on
  EXPECT_EQ(log.size(), 2u);
}

Routine Flag(bool* done, const engine::Yield* wait) {
  co_await *wait;
  *done = true;
}

TEST(WaitFor, SingleWaits) {
  FrameStepper frames;
  bool next = false, scaled = false;
  frames.Start(Flag(&next, &WaitFor::NextFrame));
  EXPECT_FALSE(next);
  frames.Step();
  EXPECT_TRUE(next);
  // Scaled seconds stand still at time scale 0.
  engine::Time::timeScale = 0;
  frames.Start(Flag(&scaled, &WaitFor::Seconds(0.25f)));
  // A full second of real time passes, but at scale 0 it adds nothing to game time.
  frames.Step(1.0f);
  EXPECT_FALSE(scaled);
  engine::Time::timeScale = 1;
  // At scale 1 this adds 0.3 s of game time, enough for the 0.25 s wait.
  frames.Step(0.3f);
  EXPECT_TRUE(scaled);
}

}  // namespace
