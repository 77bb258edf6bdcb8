/*
 * Runs callables that fail in a chosen way through WithRetries::Do and checks how often they ran,
 * how far apart on the fixture's clock, and which error came out. The backoff arithmetic is also
 * checked directly.
 */
#include "platform_sdk/Tasks/WithRetries.h"

#include <gtest/gtest.h>

#include "platform_sdk/Exceptions/HTTPException.h"
#include "platform_sdk/SdkTestSupport.h"

namespace Brennic::Platform::Sdk::Tasks {
namespace {

using platform::promise::Promise;
using Testing::SdkTest;
using Testing::What;

class WithRetriesTest : public SdkTest {};

TEST_F(WithRetriesTest, RetriableFailuresBackOffByPowersOfTheBase) {
  auto starts = std::make_shared<std::vector<double>>();
  auto clock = clock_;
  auto op = [starts, clock]() -> Promise<int> {
    starts->push_back(clock->Now());
    // The start is recorded before this check, so runs one and two fail and run three succeeds.
    if (starts->size() < 3) return Promise<int>::Rejected(Exceptions::PlatformException(true, "busy"));
    return Promise<int>::Resolved(42);
  };
  EXPECT_EQ(Await(WithRetries::Do(op)), 42);
  ASSERT_EQ(starts->size(), 3u);
  EXPECT_DOUBLE_EQ((*starts)[1] - (*starts)[0], 0.1);
  EXPECT_DOUBLE_EQ((*starts)[2] - (*starts)[1], 10.0);
  bool logged = false;
  // The dollar sign belongs to the message for promises with a value; the void branch logs without
  // it.
  for (const auto& line : log_->Lines()) logged |= line.find("backing off $10000") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(WithRetriesTest, OtherFailuresAndTheLastRetryPassThrough) {
  int runs = 0;
  auto fatal = [&runs]() -> Promise<void> {
    ++runs;
    return Promise<void>::Rejected(Exceptions::PlatformException(false, "fatal"));
  };
  EXPECT_EQ(What(AwaitError(WithRetries::Do(fatal))), "fatal");
  EXPECT_EQ(runs, 1);

  runs = 0;
  auto alwaysBusy = [&runs]() -> Promise<void> {
    ++runs;
    // The run number in the message shows that the last failure, not the first, reaches the
    // caller.
    throw Exceptions::PlatformException(true, "busy " + std::to_string(runs));
  };
  EXPECT_EQ(What(AwaitError(WithRetries::Do(alwaysBusy, 2, 1))), "busy 3");
  EXPECT_EQ(runs, 3) << "at most three runs with two retries";

  runs = 0;
  // An exception of another type counts as not retriable, hence a single run.
  auto notPlatform = [&runs]() -> Promise<void> {
    ++runs;
    return Promise<void>::Rejected(std::runtime_error("plain"));
  };
  AwaitError(WithRetries::Do(notPlatform));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(WithRetries::BackoffMs(100, 0), 100);
  EXPECT_EQ(WithRetries::BackoffMs(100, 1), 10000);
  EXPECT_EQ(WithRetries::BackoffMs(100, 20), INT64_MAX);
}

}  // namespace
}  // namespace Brennic::Platform::Sdk::Tasks
