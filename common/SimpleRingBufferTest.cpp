/*
 * Checks the ring buffer's newest-first order through filling, overwriting and clearing, and then
 * its two refusals: reads past the count and a capacity of 0.
 */
#include <string>

#include <gtest/gtest.h>

#include "common/Log.h"
#include "common/LogCaptureTestSupport.h"
#include "common/SimpleRingBuffer.h"

namespace Corvane {
namespace {

using Tolvar::Log;

TEST(SimpleRingBufferTest, NewestFirstAndOldestOverwritten) {
  SimpleRingBuffer<std::string> ring(3);
  EXPECT_EQ(ring.Count(), 0);
  for (const char* s : {"a", "b", "c", "d"}) ring.Add(s);
  EXPECT_EQ(ring.Count(), 3);
  EXPECT_EQ(ring[0], "d");
  EXPECT_EQ(ring[1], "c");
  // "d" overwrote slot 0, so index 2 steps back two from there, wraps to slot 1 and finds "b".
  EXPECT_EQ(ring[2], "b");
  ring.Add("e");
  ring.Add("f");
  EXPECT_EQ(ring[0], "f");
  EXPECT_EQ(ring[2], "d");
  ring.Clear();
  ring.Add("e");
  EXPECT_EQ(ring.Count(), 1);
  EXPECT_EQ(ring[0], "e");

  SimpleRingBuffer<int> one(1);
  for (int i = 1; i <= 4; ++i) {
    one.Add(i);
    EXPECT_EQ(one[0], i);
  }
}

TEST(SimpleRingBufferTest, ReadingPastCountAssertsAndNeverReadsOutsideTheItems) {
  Corvane::Test::LogCapture log;
  SimpleRingBuffer<int> ring(3);
  ring.Add(1);
  ring.Add(2);
  // The newest item is in slot 1, so index 2 wraps to slot 2, which holds nothing yet; the
  // assertion is logged before the throw.
  EXPECT_THROW(ring[2], std::out_of_range);
  const auto asserts = log.Messages(Log::Level::Assertion);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_NE(asserts[0].find("Attempt to read past end of ring (2 index with count 2)"), std::string::npos);
  EXPECT_THROW(SimpleRingBuffer<int>(0), std::invalid_argument);
}

}  // namespace
}  // namespace Corvane
