/*
 * Checks the Executor from outside, through Post, Shutdown, Accepting, Io and IoStopped, and the
 * ending of a whole process by ShutdownOrEndProcess. Tests that need a busy thread post a Gate's
 * slow work and wait on the gate's counters, so they act on a known state and not on a guess about
 * timing. Noisy and NoisyWork show what became of work that must not run: whether it ran, and on
 * which thread it was destroyed.
 */
#include "platform/executor/Executor.h"
#include "platform/executor/GateTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include "engine/ConsoleRecorder.h"
#include "engine/Debug.h"

namespace platform::executor {
namespace {

using namespace std::chrono_literals;

using platform::test::Gate;

// Records the thread it was destroyed on, and whether it was used.
struct Noisy {
  explicit Noisy(std::atomic<bool>* ran, std::optional<std::thread::id>* goneOn) : ran(ran), goneOn(goneOn) {}
  // Writes through goneOn, so the optional has to outlive the last owner of this object.
  ~Noisy() { *goneOn = std::this_thread::get_id(); }
  std::atomic<bool>* ran;
  std::optional<std::thread::id>* goneOn;
};

// The lambda shares one Noisy among all copies of the function, so goneOn is set once, when the
// last copy goes. A Noisy held by value would record the end of each temporary copy.
std::function<void()> NoisyWork(std::atomic<bool>* ran, std::optional<std::thread::id>* goneOn) {
  auto noisy = std::make_shared<Noisy>(ran, goneOn);
  return [noisy] { *noisy->ran = true; };
}

TEST(ExecutorTest, QuickWorkNeverWaitsBehindSlowWork) {
  Executor executor;
  Gate gate;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(executor.Post(gate.Slow()));
  ASSERT_TRUE(executor.Post(gate.Quick()));
  // The gate is still closed here, so the quick work can only have run beside the slow work, not
  // after it.
  EXPECT_TRUE(gate.WaitFor([](Gate& g) { return g.quick_.size() == 1; })) << "the quick work waited";
  EXPECT_TRUE(gate.WaitFor([](Gate& g) { return g.started_ == 4; }));
  gate.Open();
  EXPECT_TRUE(gate.WaitFor([](Gate& g) { return g.finished_ == 4; }));
  EXPECT_TRUE(executor.Shutdown(10s));
}

TEST(ExecutorTest, BeyondTheThreadBoundWorkQueuesAndAllRuns) {
  Executor executor(2);
  Gate gate;
  ASSERT_TRUE(executor.Post(gate.Slow()));
  ASSERT_TRUE(executor.Post(gate.Slow()));
  // Both threads must be held inside slow work before the quick work is posted, or a free thread
  // could run it at once.
  ASSERT_TRUE(gate.WaitFor([](Gate& g) { return g.started_ == 2; }));
  for (int i = 1; i <= 3; ++i) ASSERT_TRUE(executor.Post(gate.Quick(i)));
  // This passes by running out the 200 ms: an empty quick_ is the expected state while both
  // threads are held.
  EXPECT_FALSE(gate.WaitFor([](Gate& g) { return !g.quick_.empty(); }, 200ms))
      << "more threads than the bound";
  gate.Open();
  // Only the number of ids is compared, since two threads may record 1, 2 and 3 in another order.
  EXPECT_TRUE(gate.WaitFor([](Gate& g) { return g.quick_.size() == 3 && g.finished_ == 2; }));
  EXPECT_TRUE(executor.Shutdown(10s));
}

// One thread, busy: the queued work is destroyed by Shutdown on its caller's
// thread and never runs; the running work is waited for and ends whole.
TEST(ExecutorTest, ShutdownWaitsForRunningWorkAndDropsQueuedWork) {
  Executor executor(1);
  Gate gate;
  ASSERT_TRUE(executor.Post(gate.Slow()));
  ASSERT_TRUE(gate.WaitFor([](Gate& g) { return g.started_ == 1; }));
  std::atomic<bool> ran{false};
  std::optional<std::thread::id> goneOn;
  ASSERT_TRUE(executor.Post(NoisyWork(&ran, &goneOn)));

  // Shutdown blocks the test's thread, so another thread has to open the gate. The delay gives
  // Shutdown time to begin first.
  std::thread opener([&] {
    std::this_thread::sleep_for(100ms);
    gate.Open();
  });
  EXPECT_TRUE(executor.Shutdown(10s));
  opener.join();
  EXPECT_EQ(gate.Finished(), 1) << "Shutdown returned before the running work ended";
  EXPECT_FALSE(ran);
  // An empty optional equals no thread id, so this also proves that the work was destroyed.
  EXPECT_EQ(goneOn, std::this_thread::get_id());
}

TEST(ExecutorTest, WorkRunningPastTheBoundFailsShutdownUntilItEnds) {
  Executor executor;
  Gate gate;
  ASSERT_TRUE(executor.Post(gate.Slow()));
  ASSERT_TRUE(gate.WaitFor([](Gate& g) { return g.started_ == 1; }));
  const auto before = std::chrono::steady_clock::now();
  // The gate is closed, so the work cannot end within the 100 ms and Shutdown has to give up.
  EXPECT_FALSE(executor.Shutdown(100ms));
  EXPECT_LT(std::chrono::steady_clock::now() - before, 5s) << "the bound was not kept";
  EXPECT_EQ(gate.Finished(), 0);
  gate.Open();
  // A failed Shutdown may be called again. The work uses the gate, which is destroyed before the
  // executor, so it must have ended before this scope does.
  EXPECT_TRUE(executor.Shutdown(10s)) << "the threads left were not joined once they ended";
  EXPECT_EQ(gate.Finished(), 1);
}

// Once Shutdown has begun nothing new runs, whoever posts it: refused work is
// destroyed on the poster's thread.
TEST(ExecutorTest, NothingIsAcceptedOnceShutdownBegins) {
  Executor executor;
  Gate gate;
  // Starts as true, so that only a refused Post can turn it false.
  std::atomic<bool> postedFromWork{true};
  ASSERT_TRUE(executor.Post([&] {
    // Runs the slow work inside this work, which holds the thread here until the gate opens; the
    // Post below then comes while Shutdown is waiting.
    gate.Slow()();
    postedFromWork = executor.Post([] {});
  }));
  ASSERT_TRUE(gate.WaitFor([](Gate& g) { return g.started_ == 1; }));
  std::thread opener([&] {
    std::this_thread::sleep_for(100ms);
    gate.Open();
  });
  EXPECT_TRUE(executor.Shutdown(10s));
  opener.join();
  EXPECT_FALSE(postedFromWork) << "work still running posted during Shutdown";

  std::atomic<bool> ran{false};
  std::optional<std::thread::id> goneOn;
  EXPECT_FALSE(executor.Post(NoisyWork(&ran, &goneOn)));
  EXPECT_FALSE(ran);
  EXPECT_EQ(goneOn, std::this_thread::get_id());
  EXPECT_FALSE(executor.Accepting());
  EXPECT_TRUE(executor.IoStopped());
}

// I/O handlers still pending at Shutdown never run; the executor keeps them
// (and what they hold) until it is destroyed.
TEST(ExecutorTest, PendingIoHandlersNeverRunAfterShutdown) {
  // These stand outside the block because the handlers may write to them as late as the executor's
  // destruction.
  std::atomic<bool> ran{false};
  std::optional<std::thread::id> goneOn;
  std::atomic<bool> timerFired{false};
  {
    Executor executor;
    boost::asio::io_context& io = executor.Io();
    std::atomic<bool> ioRan{false};
    boost::asio::post(io, [&] { ioRan = true; });
    for (int i = 0; i < 10000 && !ioRan; ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(ioRan) << "the I/O threads never ran";
    auto timer = std::make_shared<boost::asio::steady_timer>(io, 1h);
    // The handler owns its own timer. After the reset below it is the only owner, so the wait
    // stays pending for as long as the handler is kept.
    timer->async_wait([timer, &timerFired](const boost::system::error_code&) { timerFired = true; });
    timer.reset();
    EXPECT_TRUE(executor.Shutdown(10s));
    boost::asio::post(io, [noisy = std::make_shared<Noisy>(&ran, &goneOn)] { *noisy->ran = true; });
    // Gives an I/O thread that was still running the time to pick up the handler.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(goneOn.has_value()) << "a pending handler was destroyed before its executor";
  }
  EXPECT_FALSE(ran);
  EXPECT_TRUE(goneOn.has_value());
  EXPECT_FALSE(timerFired);
}

TEST(ExecutorTest, WorkThatThrowsIsLoggedAndTheThreadGoesOn) {
  auto recorder = std::make_shared<engine::ConsoleRecorder>();
  engine::Debug::SetLogHandler(recorder);
  {
    // With a bound of one, the quick work runs only if the throwing work did not use up the only
    // place.
    Executor executor(1);
    Gate gate;
    ASSERT_TRUE(executor.Post([] { throw std::runtime_error("exchange broke"); }));
    ASSERT_TRUE(executor.Post(gate.Quick(7)));
    EXPECT_TRUE(gate.WaitFor([](Gate& g) { return g.quick_.size() == 1; }));
    EXPECT_TRUE(executor.Shutdown(10s));
  }
  // Cleared before the assertions, since a failed ASSERT returns at once and would leave the
  // recorder in place for later tests.
  engine::Debug::SetLogHandler(nullptr);
  const auto lines = recorder->lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].type, engine::LogType::Error);
  EXPECT_NE(lines[0].text.find("exchange broke"), std::string::npos) << lines[0].text;
}

// Called from its own work, Shutdown would wait for itself: it closes the
// gate, leaves the threads and says so.
TEST(ExecutorTest, ShutdownOnItsOwnThreadDoesNotWaitForItself) {
  auto recorder = std::make_shared<engine::ConsoleRecorder>();
  engine::Debug::SetLogHandler(recorder);
  Executor executor;
  Gate gate;
  // Stays -1 until Shutdown returns inside the work, then becomes 0 or 1.
  std::atomic<int> result{-1};
  ASSERT_TRUE(executor.Post([&] {
    result = executor.Shutdown(10s) ? 1 : 0;
    gate.Quick()();
  }));
  // The 5 s limit is shorter than the 10 s given to Shutdown, so a Shutdown that waited out its
  // bound fails here. The quick work is recorded after result is set.
  EXPECT_TRUE(gate.WaitFor([](Gate& g) { return g.quick_.size() == 1; }, 5s));
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(executor.Accepting());
  EXPECT_TRUE(executor.Shutdown(10s));
  engine::Debug::SetLogHandler(nullptr);
  ASSERT_EQ(recorder->lines().size(), 1u);
  EXPECT_EQ(recorder->lines()[0].type, engine::LogType::Error);
}

// Work stuck past the bound at the program's end: the process ends at once
// with its status, without destroying what the work may still read.
TEST(ExecutorDeathTest, StuckWorkAtTheProgramsEndEndsTheProcessWithItsStatus) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::mutex never;
        never.lock();
        std::atomic<bool> started{false};
        (void)Executor::Instance().Post([&] {
          started = true;
          // The main thread holds the mutex and does not release it, so this work cannot end.
          std::lock_guard hold(never);
        });
        while (!started) std::this_thread::sleep_for(1ms);
        ShutdownOrEndProcess(7, 100ms);
        std::fputs("returned\n", stderr);
        std::exit(0);
      },
      testing::ExitedWithCode(7), "worker threads still running at exit");
}

}  // namespace
}  // namespace platform::executor
