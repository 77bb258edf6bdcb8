/*
 * Makes an assertion fail inside a helper and checks that the captured log entry names that
 * helper, its file and its line.
 */
#include "Scripts/Auth/Fsm/AuthLog.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/LogCaptureTestSupport.h"

namespace Corvane::Auth::Fsm {
namespace {

// Must stay directly above FailingStep, whose line it computes.
constexpr int kFailingLine = __LINE__ + 1;
void FailingStep() { AuthLog::AssertFull("", "no user id"); }

// An assertion names the member, file and line of its caller, not its own.
TEST(AuthLogTest, AnAssertionNamesItsCallersMemberFileAndLine) {
  Corvane::Test::LogCapture log;
  FailingStep();
  // Logs nothing, so the count below stays at one.
  AuthLog::Assert(true, "holds");
  const auto asserts = log.Messages(Tolvar::Log::Level::Assertion);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_THAT(asserts[0], ::testing::StartsWith("AUTH:"));
  EXPECT_THAT(asserts[0], ::testing::HasSubstr("FailingStep"));
  EXPECT_THAT(asserts[0], ::testing::HasSubstr("String null or empty! msg:no user id"));
  // The closing bracket stops a longer line number from matching.
  EXPECT_THAT(asserts[0], ::testing::HasSubstr("AuthLogTest.cpp#" + std::to_string(kFailingLine) + ")"));
}

}  // namespace
}  // namespace Corvane::Auth::Fsm
