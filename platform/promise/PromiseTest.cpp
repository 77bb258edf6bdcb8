/*
 * Tests the promise type through a fixture that sends continuations to a queue, so a handler runs
 * only when a test pumps. Expectations placed before and after a pump therefore show when it ran
 * as well as what it did. Results are read back from Value, Error or locals that the handlers
 * capture by reference, which means the pump has to happen while those locals are still in scope.
 * The last test does without the fixture and clears the dispatcher.
 */
#include "platform/promise/Promise.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform::promise {
namespace {

// Rethrows the stored exception to get at its text, since an exception_ptr can't be inspected
// directly. The pointer must not be null, and only types derived from std::exception are turned
// into text.
std::string Message(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  }
}

// Continuations go to a queue the test drains, as the main thread would.
class PromiseTest : public ::testing::Test {
 protected:
  DispatchQueue queue;
  // Members are destroyed in reverse order, so declaring this after queue makes it go before the
  // queue its dispatcher came from.
  ScopedDispatcher scoped{queue.AsDispatcher()};
  std::vector<std::string> unhandled;

  void SetUp() override {
    // The handler captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    SetUnhandledRejectionHandler([this](const std::exception_ptr& e) { unhandled.push_back(Message(e)); });
  }
  void TearDown() override { SetUnhandledRejectionHandler(nullptr); }
  void Pump() { queue.RunPending(); }
};

TEST_F(PromiseTest, SettlesExactlyOnce) {
  Promise<int> p;
  std::vector<int> seen;
  p.Then([&](const int& v) { seen.push_back(v); });
  EXPECT_TRUE(p.Resolve(1));
  EXPECT_FALSE(p.Resolve(2));
  EXPECT_FALSE(p.Reject(std::runtime_error("late")));
  Pump();
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(p.Value(), 1);
  EXPECT_EQ(p.Error(), nullptr);

  Promise<void> r;
  EXPECT_TRUE(r.Reject(std::runtime_error("first")));
  EXPECT_FALSE(r.Resolve());
  EXPECT_TRUE(r.IsRejected());
  EXPECT_EQ(Message(r.Error()), "first");
  // The stored error is a runtime_error, which is not a logic_error, so this would fail if Value
  // simply rethrew the rejection.
  EXPECT_THROW(r.Value(), std::logic_error);
}

TEST_F(PromiseTest, ContinuationsRunOnlyThroughTheDispatcher) {
  Promise<int> p;
  bool ran = false;
  p.Then([&](const int&) { ran = true; });
  p.Resolve(3);
  EXPECT_FALSE(ran) << "never inside Resolve";
  Pump();
  EXPECT_TRUE(ran);

  bool late = false;
  p.Then([&](const int&) { late = true; });
  EXPECT_FALSE(late) << "never inside Then, even when already settled";
  Pump();
  EXPECT_TRUE(late);
}

TEST_F(PromiseTest, ThrowInsideAContinuationRejects) {
  std::string caught;
  // Only the second handler clears this flag, so finding it still true shows that the rejection
  // passed over a value handler on its way to Catch.
  bool skipped = true;
  // The throwing handler names int as its return type because a body that only throws would deduce
  // void, and the next link takes an int.
  Promise<int>::Resolved(1)
      .Then([](const int&) -> int { throw std::runtime_error("boom"); })
      .Then([&](const int&) { skipped = false; })
      .Catch([&](std::exception_ptr e) { caught = Message(e); });
  // One pump carries the rejection through the whole chain, so tasks queued during a drain run in
  // that same drain.
  Pump();
  EXPECT_EQ(caught, "boom");
  EXPECT_TRUE(skipped);

  // A throwing catch and a throwing finally reject too.
  auto fromCatch = Promise<int>::Rejected(std::runtime_error("a")).Catch([](std::exception_ptr) -> int {
    throw std::runtime_error("from catch");
  });
  auto fromFinally = Promise<int>::Resolved(2).Finally([] { throw std::runtime_error("from finally"); });
  Pump();
  EXPECT_EQ(Message(fromCatch.Error()), "from catch");
  EXPECT_EQ(Message(fromFinally.Error()), "from finally");
}

TEST_F(PromiseTest, ContinuationOrder) {
  std::vector<std::string> order;
  Promise<int> p;
  // Resolve queues a1, b1, finally and c1. The promise a settles only once a1 has run, so a2 joins
  // the queue behind c1.
  auto a = p.Then([&](const int&) { order.push_back("a1"); });
  a.Then([&] { order.push_back("a2"); });
  p.Then([&](const int&) { order.push_back("b1"); });
  p.Finally([&] { order.push_back("finally"); });
  p.Then([&](const int&) { order.push_back("c1"); });
  p.Resolve(0);
  Pump();
  EXPECT_EQ(order, (std::vector<std::string>{"a1", "b1", "finally", "c1", "a2"}))
      << "one promise's continuations in attachment order, the chained one after";
}

TEST_F(PromiseTest, ThenAdoptsAReturnedPromiseAndTransformsValues) {
  Promise<std::string> inner;
  auto chained = Promise<int>::Resolved(20)
                     .Then([](const int& v) { return v + 1; })
                     .Then([inner](const int&) { return inner; })
                     .Then([](const std::string& s) { return s + "!"; });
  Pump();
  EXPECT_TRUE(chained.IsPending()) << "waits for the adopted promise";
  inner.Resolve("done");
  Pump();
  EXPECT_EQ(chained.Value(), "done!");

  auto adoptedRejection =
      Promise<void>::Resolved().Then([] { return Promise<int>::Rejected(std::runtime_error("inner failed")); });
  Pump();
  EXPECT_EQ(Message(adoptedRejection.Error()), "inner failed");
}

TEST_F(PromiseTest, CatchRecoversAndFinallyPassesTheOutcomeOn) {
  // The handler's 7 becomes the value of the new promise. Without a rejection the handler is
  // skipped, and the 5 below passes through unchanged.
  auto recovered = Promise<int>::Rejected(std::runtime_error("x")).Catch([](std::exception_ptr) { return 7; });
  auto untouched = Promise<int>::Resolved(5).Catch([](std::exception_ptr) { return 7; });
  int finallyRuns = 0;
  auto keptError =
      Promise<int>::Rejected(std::runtime_error("kept")).Finally([&] { ++finallyRuns; });
  auto keptValue = Promise<int>::Resolved(9).Finally([&] { ++finallyRuns; });
  bool voidCatchRan = false;
  auto voidAfterValue = Promise<int>::Resolved(1).Catch([&](std::exception_ptr) { voidCatchRan = true; });
  Pump();
  EXPECT_EQ(recovered.Value(), 7);
  EXPECT_EQ(untouched.Value(), 5);
  EXPECT_EQ(Message(keptError.Error()), "kept");
  EXPECT_EQ(keptValue.Value(), 9);
  EXPECT_EQ(finallyRuns, 2);
  EXPECT_TRUE(voidAfterValue.IsResolved());
  EXPECT_FALSE(voidCatchRan);
}

TEST_F(PromiseTest, TwoHandedThenRunsExactlyOneHandler) {
  std::vector<std::string> seen;
  auto ok = Promise<int>::Resolved(1).Then([&](const int&) { seen.push_back("ok"); },
                                           [&](std::exception_ptr) { seen.push_back("err"); });
  // The rejection goes to the second handler of the same Then, and since that handler returns
  // normally, the resulting promise resolves.
  auto bad = Promise<int>::Rejected(std::runtime_error("e"))
                 .Then([&](const int&) { seen.push_back("ok2"); }, [&](std::exception_ptr) { seen.push_back("err2"); });
  Pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"ok", "err2"}));
  EXPECT_TRUE(bad.IsResolved()) << "a handled rejection resolves the next promise";
}

TEST_F(PromiseTest, AllResolvesInOrderAndRejectsWithTheFirstRejection) {
  Promise<int> a, b, c;
  auto all = All(std::vector<Promise<int>>{a, b, c});
  c.Resolve(3);
  a.Resolve(1);
  Pump();
  EXPECT_TRUE(all.IsPending());
  b.Resolve(2);
  Pump();
  EXPECT_EQ(all.Value(), (std::vector<int>{1, 2, 3})) << "in the order of the promises, not of arrival";

  Promise<int> x, y, z;
  auto failing = All(std::vector<Promise<int>>{x, y, z});
  x.Resolve(1);
  // Both y and z are rejected before the pump, so the order of these two calls decides which error
  // is kept.
  y.Reject(std::runtime_error("y failed"));
  z.Reject(std::runtime_error("z failed"));
  Pump();
  EXPECT_EQ(Message(failing.Error()), "y failed");

  Promise<void> v1, v2;
  auto voids = All(std::vector<Promise<void>>{v1, v2});
  // Here v1 is still pending: a single rejection settles the combined promise without waiting for
  // the rest, and resolving v1 later doesn't change it.
  v2.Reject(std::runtime_error("only one"));
  Pump();
  EXPECT_EQ(Message(voids.Error()), "only one");
  v1.Resolve();
  Pump();
  EXPECT_EQ(Message(voids.Error()), "only one");

  // With no promises to wait for, the result is already resolved when All returns, hence no pump
  // before the checks.
  auto none = All(std::vector<Promise<void>>{});
  auto noValues = All(std::vector<Promise<int>>{});
  EXPECT_TRUE(none.IsResolved());
  EXPECT_TRUE(noValues.IsResolved());
  EXPECT_TRUE(noValues.Value().empty());
}

TEST_F(PromiseTest, DoneReportsOnlyUnhandledRejections) {
  // The first and third are reported: a rejection no one took, and an exception leaving the Done
  // handler itself. The other two each have a rejection handler that takes the error first.
  Promise<int>::Rejected(std::runtime_error("lost")).Done();
  Promise<int>::Rejected(std::runtime_error("handled")).Catch([](std::exception_ptr) {}).Done();
  Promise<int>::Resolved(1).Done([](const int&) { throw std::runtime_error("thrown in done"); });
  Promise<int>::Rejected(std::runtime_error("both")).Done([](const int&) {}, [](std::exception_ptr) {});
  Pump();
  EXPECT_EQ(unhandled, (std::vector<std::string>{"lost", "thrown in done"}));
}

TEST_F(PromiseTest, SettledFromWorkerThreadsContinuesOnTheDrainingThread) {
  constexpr int kWorkers = 8;
  std::vector<Promise<int>> promises(kWorkers);
  auto mainThread = std::this_thread::get_id();
  std::atomic<int> offMain{0};
  // Gets one entry per run of the continuation, so comparing it with {28} checks the total
  // 0+1+...+7 and also that it ran once. It needs no lock as long as the continuation stays on the
  // draining thread.
  std::vector<int> sum;
  auto all = All(promises).Then([&](const std::vector<int>& values) {
    if (std::this_thread::get_id() != mainThread) ++offMain;
    int total = 0;
    for (int v : values) total += v;
    sum.push_back(total);
  });
  std::vector<std::thread> workers;
  for (int i = 0; i < kWorkers; ++i) {
    // The index is captured by value because the loop goes on changing it. Each thread uses only
    // its own element, and the vector is not resized while they run.
    workers.emplace_back([&promises, i] {
      promises[i].Resolve(i);
      promises[i].Resolve(100);  // loses
    });
  }
  // Once the workers are joined, only queued continuations remain. The loop below waits on the
  // promise returned by Then, so it ends after the sum has been stored.
  for (auto& w : workers) w.join();
  while (all.IsPending()) Pump();
  EXPECT_EQ(sum, std::vector<int>{28});
  EXPECT_EQ(offMain.load(), 0);
}

// Uses no fixture, since that would install a queue. With a null dispatcher the handler runs
// inside Resolve, so the value is there without a pump.
TEST(PromiseDefaultDispatcherTest, WithoutADispatcherContinuationsRunAtOnce) {
  SetDispatcher(nullptr);
  int seen = 0;
  Promise<int> p;
  p.Then([&](const int& v) { seen = v; });
  p.Resolve(4);
  EXPECT_EQ(seen, 4);
}

}  // namespace
}  // namespace platform::promise
