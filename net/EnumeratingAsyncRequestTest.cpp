/*
 * Drives coroutine-backed requests frame by frame and checks how each one ends: with a value, with
 * an exception, or stopped together with its host. A test hands a producer to a request, starts
 * WaitOn on the same request, then steps frames until the waiter is done. Results come back
 * through shared ints and a shared Trace, whose starting values reveal whether a step ran at all.
 * The last test covers Maybe and needs no frames.
 */
#include "net/EnumeratingAsyncRequest.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "net/GatewayTestSupport.h"
#include "net/Maybe.h"
#include "net/ResumingAsyncRequest.h"

namespace Corvane {
namespace {

using Request = EnumeratingAsyncRequest<int>;
using Setter = Request::Setter;

struct Trace {
  std::vector<std::string> steps;
};

// Yields once before throwing, so the exception arises in a later step, while Outer is suspended
// on this routine.
engine::Routine Throwing(std::shared_ptr<Trace> trace) {
  trace->steps.push_back("inner");
  co_await engine::NextFrame{};
  throw std::runtime_error("inner failed");
}

// Sets a value before the failure, so the test can tell that a faulted request rethrows instead of
// handing out the 1. The last step sits behind a yield and must not be reached.
engine::Routine Outer(std::shared_ptr<Trace> trace, Setter set) {
  set(1);
  engine::Routine inner = Throwing(trace);
  co_await inner;
  trace->steps.push_back("after inner");
  co_await engine::NextFrame{};
  trace->steps.push_back("never");
}

engine::Routine SetTwice(Setter set) {
  set(1);
  co_await engine::NextFrame{};
  set(2);
}

// Ends without ever calling its setter; the request then completes unfaulted and its Result is 0.
engine::Routine NoSetter(Setter) { co_await engine::NextFrame{}; }

// Leaves *read untouched when the request faulted, because Result would rethrow inside this
// routine. A test that starts it at -1 can thus see that no value was read.
engine::Routine WaitOn(std::shared_ptr<AsyncRequest<int>> request, std::shared_ptr<int> frames,
                       std::shared_ptr<int> read) {
  int start = engine::Time::frameCount;
  co_await request;
  *frames = engine::Time::frameCount - start;
  if (!request->IsFaulted()) *read = request->Result();
}

// The one-second wait is the window in which tests stop the host; 5 is set only if the routine
// gets past it.
engine::Routine WaitSeconds(std::shared_ptr<Trace> trace, Setter set) {
  trace->steps.push_back("start");
  co_await engine::Seconds{1.0f};
  trace->steps.push_back("after wait");
  set(5);
}

class AsyncRequestTest : public Test::GatewayTest {};

TEST_F(AsyncRequestTest, SimpleRequestCostsNoWait) {
  // Starting at -1 makes the expected 0 meaningful: the waiter really passed its co_await, and did
  // so within the same frame.
  auto frames = std::make_shared<int>(-1), read = std::make_shared<int>(0);
  auto handle = Start(WaitOn(std::make_shared<SimpleAsyncRequest<int>>(9), frames, read));
  EXPECT_TRUE(handle.done());
  EXPECT_EQ(*frames, 0);
  EXPECT_EQ(*read, 9);
}

TEST_F(AsyncRequestTest, ResultAfterTheEndHoldsTheLastValue) {
  auto twice = Request::Start(*runner, [](Setter s) { return SetTwice(std::move(s)); });
  auto none = Request::Start(*runner, [](Setter s) { return NoSetter(std::move(s)); });
  // SetTwice still has a yield ahead of it here, so reading must throw even though a value may
  // already be set.
  try {
    (void)twice->Result();
    ADD_FAILURE() << "read while executing";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Result of async task read before task is complete");
  }
  ASSERT_TRUE(RunUntil([&] { return !twice->IsExecuting && !none->IsExecuting; }));
  EXPECT_EQ(twice->Result(), 2);
  EXPECT_FALSE(none->IsFaulted());
  EXPECT_EQ(none->Result(), 0);

  Request::Ptr deferred;
  // Defer hands out the request through its second argument and returns the routine that drives
  // it. The request counts as executing before that routine is started.
  engine::Routine wrapper = Request::Defer([](Setter s) { return SetTwice(std::move(s)); }, deferred);
  EXPECT_TRUE(deferred->IsExecuting);
  Start(wrapper);
  ASSERT_TRUE(RunUntil([&] { return !deferred->IsExecuting; }));
  EXPECT_EQ(deferred->Result(), 2);
}

TEST_F(AsyncRequestTest, NestedExceptionFaultsTheRequestAndReleasesWaiters) {
  auto trace = std::make_shared<Trace>();
  auto request = Request::Start(*runner, [trace](Setter s) { return Outer(trace, std::move(s)); });
  auto frames = std::make_shared<int>(-1), read = std::make_shared<int>(-1);
  auto waiter = Start(WaitOn(request, frames, read));
  ASSERT_TRUE(RunUntil([&] { return waiter.done(); }));
  EXPECT_FALSE(request->IsExecuting);
  EXPECT_TRUE(request->IsFaulted());
  EXPECT_EQ(trace->steps, (std::vector<std::string>{"inner", "after inner"}))
      << "the outer routine runs to its next yield once more, then stops";
  EXPECT_EQ(*read, -1);
  std::exception_ptr stored = request->RequestException();
  ASSERT_TRUE(stored);
  try {
    (void)request->Result();
    ADD_FAILURE() << "no rethrow";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "inner failed");
    try {
      std::rethrow_exception(stored);
    } catch (const std::runtime_error& same) {
      // Compares addresses, not texts, so a copy of the exception with the same message would
      // fail.
      EXPECT_EQ(&same, &e) << "the stored exception object itself";
    }
  }
  bool logged = false;
  // rfind with position 0 can match only at the start of the line, which makes this a prefix test.
  for (const auto& line : LogLines()) logged |= line.rfind("NestedException", 0) == 0;
  EXPECT_TRUE(logged);
}

TEST_F(AsyncRequestTest, ProducerThatThrowsFaultsTheRequestAndReleasesWaiters) {
  auto owner = std::make_shared<Tolvar::WebManager::HostRoutineRunner>();
  // The return type is spelled out because the body returns nothing and would otherwise be deduced
  // as void.
  Request::Producer throwing = [](Setter) -> engine::Routine { throw std::runtime_error("no routine"); };
  Request::Ptr deferred;
  struct Case {
    const char* name;
    // The common pointer type lets the resuming request go through the same checks as the plain
    // ones.
    std::function<std::shared_ptr<Request>()> start;
  };
  std::vector<Case> cases = {
      {"started", [&] { return Request::Start(*runner, throwing); }},
      {"deferred",
       [&] {
         engine::Routine wrapper = Request::Defer(throwing, deferred);
         Start(wrapper);
         return deferred;
       }},
      {"resuming", [&] { return ResumingAsyncRequest<int>::Start(owner, throwing); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<Request> request = c.start();
    auto frames = std::make_shared<int>(-1), read = std::make_shared<int>(-1);
    auto waiter = Start(WaitOn(request, frames, read));
    ASSERT_TRUE(RunUntil([&] { return waiter.done(); }));
    EXPECT_FALSE(request->IsExecuting);
    EXPECT_TRUE(request->IsFaulted());
    EXPECT_EQ(*read, -1);
    EXPECT_THROW((void)request->Result(), std::runtime_error);
  }

  // A producer that makes no routine completes the request at once, unfaulted.
  auto empty = Request::Start(*runner, [](Setter) { return engine::Routine(); });
  EXPECT_FALSE(empty->IsExecuting);
  EXPECT_FALSE(empty->IsFaulted());
}

TEST_F(AsyncRequestTest, RequestWhoseRoutineIsStoppedEndsFaultedAsStoppedAndReleasesWaiters) {
  auto trace = std::make_shared<Trace>();
  Request::Producer slow = [trace](Setter s) { return WaitSeconds(trace, std::move(s)); };
  Request::Ptr deferred;
  struct Case {
    const char* name;
    std::function<Request::Ptr()> start;
  };
  std::vector<Case> cases = {
      {"its host is disabled while it waits",
       [&] {
         // This reference to the host goes away when the lambda returns, so the waiter starts only
         // after the host was disabled and let go.
         auto owner = std::make_shared<Tolvar::WebManager::HostRoutineRunner>();
         auto request = Request::Start(*owner, slow);
         owner->SetEnabled(false);
         return request;
       }},
      {"its host cannot run routines",
       [&] {
         auto owner = std::make_shared<Tolvar::WebManager::HostRoutineRunner>();
         owner->SetEnabled(false);
         return Request::Start(*owner, slow);
       }},
      {"its deferred routine is dropped unrun",
       [&] {
         (void)Request::Defer(slow, deferred);
         // The wrapper returned by Defer was a temporary, destroyed unstarted at the end of the
         // statement above; only the request is left.
         return deferred;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one trace, so steps left from an earlier case would spoil the count below.
    trace->steps.clear();
    Request::Ptr request = c.start();
    auto frames = std::make_shared<int>(-1), read = std::make_shared<int>(-1);
    auto waiter = Start(WaitOn(request, frames, read));
    // Gives the waiter at most three half-second frames, 1.5 seconds in all, so a request that
    // never ends fails the check instead of hanging the test.
    for (int i = 0; i < 3 && !waiter.done(); ++i) StepFrame(0.5f);
    EXPECT_TRUE(waiter.done()) << "the waiter goes on";
    EXPECT_FALSE(request->IsExecuting);
    ASSERT_TRUE(request->IsFaulted());
    EXPECT_EQ(*read, -1);
    const std::optional<RequestFault> fault = RequestFault::Of(request->RequestException());
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->Kind(), Tolvar::WebManager::WebFailureKind::Stopped);
    EXPECT_THROW((void)request->Result(), RequestFault);
    EXPECT_EQ(std::count(trace->steps.begin(), trace->steps.end(), "after wait"), 0);
  }
}

TEST_F(AsyncRequestTest, ResumingRequestContinuesAfterItsOwnerWasStopped) {
  auto owner = std::make_shared<Tolvar::WebManager::HostRoutineRunner>();
  auto trace = std::make_shared<Trace>();
  auto request =
      ResumingAsyncRequest<int>::Start(owner, [trace](Setter s) { return WaitSeconds(trace, std::move(s)); });
  auto frames = std::make_shared<int>(-1), read = std::make_shared<int>(-1);
  // One recorded step means the routine has logged "start" and now sits in its wait.
  ASSERT_TRUE(RunUntil([&] { return trace->steps.size() == 1; }, 0.1f));
  owner->SetEnabled(false);  // stops the routine inside its wait
  // Thirty frames of 0.1 make 3 seconds, well past the one-second wait, yet a stopped routine must
  // not advance.
  for (int i = 0; i < 30; ++i) StepFrame(0.1f);
  EXPECT_EQ(trace->steps.size(), 1u);
  owner->SetEnabled(true);
  auto waiter = Start(WaitOn(request, frames, read));
  ASSERT_TRUE(RunUntil([&] { return waiter.done(); }, 0.1f));
  // A single "start" shows that the routine went on from its wait; running the producer again
  // would have logged it twice.
  EXPECT_EQ(trace->steps, (std::vector<std::string>{"start", "after wait"})) << "completes once";
  EXPECT_EQ(*read, 5);
  EXPECT_FALSE(request->IsExecuting);
}

// The co_return is what makes this function a coroutine, since it has no co_await; it sets its
// value and ends without suspending.
engine::Routine SetAtOnce(Setter set) {
  set(3);
  co_return;
}

engine::Routine SetAfterAFrame(Setter set) {
  co_await engine::NextFrame{};
  set(3);
}

// The owner stops (disabled or destroyed) after the routine ended but before
// the request's keep-alive routine saw the end: the ended wrapper it keeps
// must not hold the request, or the two outlive every outside holder.
TEST_F(AsyncRequestTest, AResumingRequestWhoseOwnerStopsAsItsRoutineEndsIsFreed) {
  const std::vector<std::pair<const char*, std::function<engine::Routine(Setter)>>> cases = {
      {"ended in its first step", [](Setter s) { return SetAtOnce(std::move(s)); }},
      {"ended a frame later", [](Setter s) { return SetAfterAFrame(std::move(s)); }},
  };
  for (const auto& [name, producer] : cases) {
    SCOPED_TRACE(name);
    auto owner = std::make_shared<Tolvar::WebManager::HostRoutineRunner>();
    auto request = ResumingAsyncRequest<int>::Start(owner, producer);
    // Captures request by reference, so the predicate adds no owner that would disturb the count
    // checked below.
    ASSERT_TRUE(RunUntil([&] { return !request->IsExecuting; }));
    EXPECT_EQ(request->Result(), 3);
    // No frame may be stepped between the end seen above and this stop, or the keep-alive routine
    // could notice the end first.
    owner->SetEnabled(false);
    std::weak_ptr<AsyncRequest<int>> left = request;
    // Drops the test's own reference while the owner is still alive, so anything the owner keeps
    // that holds the request shows up as a failure.
    request.reset();
    EXPECT_TRUE(left.expired()) << "the request outlives its last holder";
  }
}

TEST(MaybeTest, MatchesTheRightCase) {
  EXPECT_FALSE(Maybe<int>::Nothing().IsJust());
  bool nothingCalled = false;
  // Just(4) takes the first branch, 4 * 10 = 40; the flag proves that the other branch was not run
  // as well.
  int got = Maybe<int>::Just(4).PatternMatch<int>([](const int& v) { return v * 10; },
                                                  [&] {
                                                    nothingCalled = true;
                                                    return -1;
                                                  });
  EXPECT_EQ(got, 40);
  EXPECT_FALSE(nothingCalled);
  EXPECT_EQ(Maybe<int>::Nothing().PatternMatch<int>([](const int&) { return 1; }, [] { return 2; }), 2);
}

}  // namespace
}  // namespace Corvane
