#include "platform/push/PushMessaging.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/executor/Executor.h"

namespace platform::push {
namespace {

using namespace std::chrono_literals;

// The answer comes on a worker thread; Reset waits for it, so nothing of
// the check outlives the reset.
TEST(PushMessagingTest, TheCheckAnswersOnAWorkerThreadAndResetWaitsForIt) {
  PushMessaging& push = PushMessaging::Instance();
  push.SetDependencyStatus(DependencyStatus::UnavailableMissing);
  std::optional<DependencyStatus> answer;
  std::optional<std::thread::id> answeredOn;
  push.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
    std::this_thread::sleep_for(100ms);
    answer = status;
    answeredOn = std::this_thread::get_id();
  });
  push.Reset();
  EXPECT_EQ(answer, DependencyStatus::UnavailableMissing);
  ASSERT_TRUE(answeredOn.has_value());
  EXPECT_NE(*answeredOn, std::this_thread::get_id());
  EXPECT_TRUE(push.Calls().empty());
}

// In a process of its own: the process's executor is shut down there.
TEST(PushMessagingDeathTest, NoCheckStartsOnceTheExecutorHasShutDown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (!platform::executor::Executor::Instance().Shutdown(1s)) std::_Exit(2);
        std::atomic<bool> answered{false};
        PushMessaging::Instance().CheckAndFixDependenciesAsync([&](DependencyStatus) { answered = true; });
        PushMessaging::Instance().Reset();  // returns: the refused check counts as over
        std::this_thread::sleep_for(50ms);
        std::_Exit(answered ? 1 : 0);
      },
      testing::ExitedWithCode(0), "the dependency check is not started");
}

}  // namespace
}  // namespace platform::push
