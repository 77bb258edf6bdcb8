#include "platform_sdk/LogFunction.h"

#include <gtest/gtest.h>

#include "platform_sdk/SdkTestSupport.h"

namespace Brennic::Platform::Sdk {
namespace {

class LogFunctionTest : public Testing::SdkTest {};

TEST_F(LogFunctionTest, VerboseLogWritesOnlyWhenSwitchedOnAndRedacts) {
  VerboseLog(false, "Api")("quiet");
  VerboseLog(true, "Api")("hello {0} Bearer abc.def");
  auto lines = log_->Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], ": [Api] hello {0} Bearer [redacted]");
}

// A switched-off log is an empty sink all the way down, so no line is
// redacted (or built, by callers that test it) for nobody.
TEST_F(LogFunctionTest, NoSinkMeansNothingRuns) {
  EXPECT_FALSE(VerboseLog(false, "Api"));
  EXPECT_FALSE(Redacting(VerboseLog(false, "Api")));
  EXPECT_FALSE(Redacting(nullptr));
  LogFunction none;
  none("a line for nobody");  // a no-op, not a throw

  int calls = 0;
  LogFunction counting = Redacting([&calls](const std::string& line) {
    ++calls;
    EXPECT_EQ(line, "password=[redacted]");
  });
  ASSERT_TRUE(counting);
  counting("password=abc");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Brennic::Platform::Sdk
