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

}  // namespace
}  // namespace Brennic::Platform::Sdk
