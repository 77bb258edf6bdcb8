#include "battle/link/OrderedQueue.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Corvane::DediShared {
namespace {

struct Item {
  int32_t index;
  std::string tag;
};

class ItemQueue : public OrderedQueue<Item> {
 public:
  int32_t GetIndexOf(const Item& content) const override { return content.index; }
};

// Offers items, starts playback at `baseline` and drains what is ready.
std::vector<std::string> Drain(ItemQueue& q) {
  std::vector<std::string> out;
  while (q.CheckContent() == Situation::HasContent) out.push_back(q.Dequeue().tag);
  return out;
}

TEST(OrderedQueueTest, HandsOutInIndexOrder) {
  ItemQueue q;
  q.Enqueue({3, "3"});
  q.Enqueue({1, "1"});
  q.Enqueue({2, "2"});
  q.StartPlayback(1);
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(q.NextDesired(), 4);
}

TEST(OrderedQueueTest, DropsConsumedAndDuplicateIndices) {
  ItemQueue q;
  q.StartPlayback(1);
  q.Enqueue({1, "1"});
  q.Enqueue({2, "2"});
  q.Enqueue({4, "4"});
  q.Enqueue({2, "2 again, queued"});  // below the largest index: found by the search
  EXPECT_EQ(q.Count(), 3);
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"1", "2"}));
  q.Enqueue({2, "2 again, consumed"});
  EXPECT_EQ(q.Count(), 1);
  q.Enqueue({3, "3"});
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"3", "4"}));
}

TEST(OrderedQueueTest, RepeatOfLargestIndexIsEatenAtTheHead) {
  ItemQueue q;
  q.StartPlayback(1);
  q.Enqueue({1, "1"});
  q.Enqueue({1, "1 again"});  // at the largest index: appended, eaten later
  EXPECT_EQ(q.Count(), 2);
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"1"}));
  EXPECT_EQ(q.Count(), 0);
}

TEST(OrderedQueueTest, GapIsReportedOnceAndClears) {
  ItemQueue q;
  q.Enqueue({7, "7"});
  q.StartPlayback(5);
  q.StartPlayback(5);  // 7 is the smallest queued index
  EXPECT_EQ(q.NextDesired(), 7);

  ItemQueue g;
  g.StartPlayback(5);
  g.Enqueue({7, "7"});
  EXPECT_EQ(g.CheckContent(), Situation::LooksLikeSkip);
  g.TickStep();
  EXPECT_TRUE(g.NeedsResend());
  EXPECT_EQ(g.EarliestResendNeeded(), 5);
  g.ResendSent();
  for (int frame = 0; frame < 5; ++frame) g.TickStep();
  EXPECT_FALSE(g.NeedsResend()) << "the same gap is not reported twice";
  g.Enqueue({5, "5"});
  g.Enqueue({6, "6"});
  g.TickStep();
  EXPECT_TRUE(g.HasContent());
  EXPECT_EQ(g.EarliestResendNeeded(), -1);
  EXPECT_EQ(Drain(g), (std::vector<std::string>{"5", "6", "7"}));
}

// After a snapshot the live stream goes on from where the server took it:
// playback starts at the first live item, whether it was queued before the
// start or offered after it, but never below the first index not yet handled.
TEST(OrderedQueueTest, PlaybackAfterASnapshotStartsWhereTheLiveStreamGoesOn) {
  struct Case {
    std::string name;
    std::vector<int32_t> before;  // queued before playback starts
    std::vector<int32_t> after;   // offered after it
    int32_t notBefore;
    std::vector<std::string> handed;
    int32_t gapAt;  // the first missing index, -1 for none
  };
  const std::vector<Case> cases{
      {"queued before the start", {36, 37}, {}, 31, {"36", "37"}, -1},
      {"offered only after the start", {}, {36, 37}, 31, {"36", "37"}, -1},
      {"the stream resent from below the handled part", {}, {29, 30, 32}, 31, {}, 31},
      {"the stream resent from its very start", {}, {0, 1, 31, 32}, 31, {"31", "32"}, -1},
      {"a fresh hub", {}, {5, 6}, 0, {"5", "6"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemQueue q;
    for (int32_t i : c.before) q.Enqueue({i, std::to_string(i)});
    q.StartPlaybackAtNextIndexed(c.notBefore);
    q.Enqueue({-1, "unindexed"});  // does not set where the stream goes on
    for (int32_t i : c.after) q.Enqueue({i, std::to_string(i)});
    std::vector<std::string> handed;
    for (const std::string& tag : Drain(q)) {
      if (tag != "unindexed") handed.push_back(tag);
    }
    EXPECT_EQ(handed, c.handed);
    q.TickStep();
    EXPECT_EQ(q.EarliestResendNeeded(), c.gapAt);
  }
}

TEST(OrderedQueueTest, GapClearsByItselfWhenItemsArriveBeforeTheResend) {
  ItemQueue q;
  q.StartPlayback(5);
  q.Enqueue({7, "7"});
  q.TickStep();
  EXPECT_EQ(q.EarliestResendNeeded(), 5);
  q.Enqueue({5, "5"});
  q.Enqueue({6, "6"});
  q.TickStep();
  EXPECT_EQ(q.EarliestResendNeeded(), -1);
}

TEST(OrderedQueueTest, TickRoutineChecksOncePerFrame) {
  ItemQueue q;
  q.StartPlayback(5);
  q.Enqueue({7, "7"});
  engine::Routine tick = ItemQueue::Tick(&q);
  ASSERT_TRUE(tick.MoveNext());  // up to the first frame wait
  EXPECT_FALSE(q.NeedsResend());
  ASSERT_TRUE(tick.MoveNext());  // the first frame's check finds the gap
  EXPECT_EQ(q.EarliestResendNeeded(), 5);
  q.Enqueue({5, "5"});
  q.Enqueue({6, "6"});
  ASSERT_TRUE(tick.MoveNext());
  EXPECT_FALSE(q.NeedsResend());
  EXPECT_TRUE(q.HasContent());
}

TEST(OrderedQueueTest, SkipRangeJumpsWithoutAGap) {
  ItemQueue q;
  q.StartPlayback(5);
  EXPECT_TRUE(q.AddSkipRange(5, 8));
  q.Enqueue({8, "8"});
  q.TickStep();
  EXPECT_FALSE(q.NeedsResend());
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"8"}));
}

TEST(OrderedQueueTest, SkipRangeBelowConsumedIndexIsIgnored) {
  ItemQueue q;
  q.StartPlayback(5);
  q.Enqueue({5, "5"});
  q.Enqueue({6, "6"});
  Drain(q);
  EXPECT_TRUE(q.AddSkipRange(2, 4)) << "valid, but behind the stream: nothing to record";
  q.Enqueue({7, "7"});
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"7"}));
}

// A range that does not go forward, or has a negative bound, would move the
// stream back (handing out items again) or leave it looking unstarted: it is
// refused and changes nothing.
TEST(OrderedQueueTest, SkipRangesThatDoNotGoForwardAreRefused) {
  struct Case {
    const char* name;
    int32_t from;
    int32_t to;
  };
  const Case cases[] = {
      {"empty range", 7, 7}, {"backwards", 7, 2}, {"negative end", 7, -1}, {"negative start", -3, 9},
      {"both negative", -5, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemQueue q;
    q.StartPlayback(5);
    q.Enqueue({5, "5"});
    q.Enqueue({6, "6"});
    ASSERT_EQ(Drain(q), (std::vector<std::string>{"5", "6"}));
    EXPECT_FALSE(q.AddSkipRange(c.from, c.to));
    q.Enqueue({7, "7"});
    q.Enqueue({8, "8"});
    EXPECT_EQ(Drain(q), (std::vector<std::string>{"7", "8"})) << "the stream goes on as before";
    EXPECT_EQ(q.NextDesired(), 9);
    EXPECT_FALSE(q.NeedsResend());
  }
  ItemQueue q;
  q.StartPlayback(5);
  EXPECT_TRUE(q.AddSkipRange(5, 6)) << "the shortest forward range";
  q.Enqueue({6, "6"});
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"6"}));
}

// The largest index leaves no index to follow it: the item is refused rather
// than the next expected index wrapping round.
TEST(OrderedQueueTest, TheLargestIndexIsRefused) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  ItemQueue q;
  q.StartPlayback(kMax - 1);
  q.Enqueue({kMax, "max"});
  q.Enqueue({kMax - 1, "max - 1"});
  EXPECT_EQ(q.Count(), 1);
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"max - 1"}));
  EXPECT_EQ(q.NextDesired(), kMax);
  EXPECT_EQ(q.CheckContent(), Situation::NoContent);
}

TEST(OrderedQueueTest, StartPlaybackTakesTheSmallestQueuedIndex) {
  ItemQueue q;
  q.Enqueue({12, "12"});
  q.Enqueue({4, "4"});
  q.StartPlayback(10);
  EXPECT_EQ(q.NextDesired(), 4);
  ItemQueue empty;
  empty.StartPlayback(-3);
  EXPECT_EQ(empty.NextDesired(), 0);
}

TEST(OrderedQueueTest, FrontloadedItemsComeFirstInArrivalOrder) {
  ItemQueue q;
  q.StartPlayback(1);
  q.Enqueue({1, "1"});
  q.Frontload({9, "urgent a"});
  q.Frontload({-1, "urgent b"});
  EXPECT_TRUE(q.HasContent());
  EXPECT_EQ(q.Dequeue().tag, "urgent a");
  EXPECT_EQ(q.Dequeue().tag, "urgent b");
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"1"}));
}

TEST(OrderedQueueTest, NothingIsHandedOutBeforePlayback) {
  ItemQueue q;
  for (int32_t i = 0; i < 5; ++i) q.Enqueue({i, std::to_string(i)});
  for (int frame = 0; frame < 3; ++frame) q.TickStep();
  EXPECT_FALSE(q.HasContent());
  EXPECT_EQ(q.CheckContent(), Situation::NoContent);
  q.Frontload({-1, "front"});
  EXPECT_EQ(q.Dequeue().tag, "front");
  EXPECT_FALSE(q.HasContent());
}

// Dequeue without content fails and changes nothing: neither before
// playback, nor while the next index is missing, nor once drained.
TEST(OrderedQueueTest, DequeueWithoutContentThrowsAndChangesNothing) {
  ItemQueue q;
  EXPECT_THROW(q.Dequeue(), std::logic_error);
  q.Enqueue({1, "1"});
  q.Enqueue({3, "3"});
  EXPECT_THROW(q.Dequeue(), std::logic_error) << "before playback";
  q.StartPlayback(1);
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"1"}));
  EXPECT_THROW(q.Dequeue(), std::logic_error) << "index 2 is missing";
  EXPECT_EQ(q.Count(), 1);
  EXPECT_EQ(q.NextDesired(), 2);
  q.Enqueue({2, "2"});
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"2", "3"}));
  EXPECT_THROW(q.Dequeue(), std::logic_error) << "drained";
  EXPECT_EQ(q.NextDesired(), 4);
}

TEST(OrderedQueueTest, ItemWithoutIndexAtTheHeadGoesAtOnce) {
  ItemQueue q;
  q.StartPlayback(3);
  q.Enqueue({-4, "no index"});
  q.Enqueue({5, "5"});
  EXPECT_EQ(q.CheckContent(), Situation::HasContent);
  EXPECT_EQ(q.Dequeue().tag, "no index");
  EXPECT_EQ(q.NextDesired(), 3);
  EXPECT_EQ(q.CheckContent(), Situation::LooksLikeSkip);
}

TEST(OrderedQueueTest, ItemsWithoutIndexDoNotDisorderLaterArrivals) {
  ItemQueue q;
  q.StartPlayback(1);
  q.Enqueue({2, "2"});
  q.Enqueue({-1, "no index"});
  q.Enqueue({3, "3"});
  q.Enqueue({1, "1"});  // below the largest index, with an unindexed item in the list
  q.Enqueue({3, "3 again"});
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"1", "2", "no index", "3"}));
}

TEST(OrderedQueueTest, DiagnosticLinesGoToTheCallback) {
  std::vector<std::string> lines;
  class Logged : public OrderedQueue<Item> {
   public:
    using OrderedQueue::OrderedQueue;
    int32_t GetIndexOf(const Item& content) const override { return content.index; }
  } q([&](std::string_view, const std::string& line) { lines.push_back(line); });
  q.StartPlayback(2);
  q.Enqueue({1, "old"});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Baseline index now set from message 2 to 2");
  EXPECT_EQ(lines[1], "Dropping message 1  we've already processed 1");
}

}  // namespace
}  // namespace Corvane::DediShared
