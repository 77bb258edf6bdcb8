/*
 * Pins down the results of PerformOperation, including its answers for overflow, division by zero
 * and enum values outside the known ones, and checks the log entry that a zero divisor leaves.
 */
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/Log.h"
#include "common/LogCaptureTestSupport.h"
#include "common/UtilityFunctions.h"

namespace Corvane {
namespace {

using Op = SharedConstants::OperationType;
using Round = SharedConstants::RoundOffType;
using Tolvar::Log;

TEST(UtilityFunctionsTest, PerformOperation) {
  // Negative operands tell the roundings apart: -7 / 2 is -3.5, which goes down to -4 and up to
  // -3. INT_MAX squared is about 4.6e18, still a finite float, so it saturates to INT_MAX, whereas
  // 5 / 0 is infinite and gives INT_MIN.
  struct Case {
    int number, modifier;
    Op op;
    Round round;
    int expected;
  } cases[] = {
      {7, 2, Op::Divide, Round::RoundDown, 3},     {7, 2, Op::Divide, Round::RoundUp, 4},
      {-7, 2, Op::Divide, Round::RoundDown, -4},   {-7, 2, Op::Divide, Round::RoundUp, -3},
      {5, 10, Op::ClampMin, Round::RoundUp, 10},   {15, 10, Op::ClampMin, Round::RoundUp, 15},
      {15, 10, Op::ClampMax, Round::RoundDown, 10}, {5, 10, Op::ClampMax, Round::RoundDown, 5},
      {3, 4, Op::Add, Round::RoundUp, 7},          {3, 4, Op::Subtract, Round::RoundDown, -1},
      {3, -4, Op::Multiply, Round::RoundUp, -12},  {5, 0, Op::Divide, Round::RoundUp, INT_MIN},
      {-5, 0, Op::Divide, Round::RoundDown, INT_MIN}, {0, 0, Op::Divide, Round::RoundUp, 0},
      {INT_MAX, INT_MAX, Op::Multiply, Round::RoundUp, INT_MAX},
      {INT_MIN, INT_MAX, Op::Multiply, Round::RoundUp, INT_MIN},
      {9, 2, static_cast<Op>(77), Round::RoundUp, 9}, {9, 2, Op::Add, static_cast<Round>(5), 9},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UtilityFunctions::PerformOperation(c.number, c.modifier, c.op, c.round), c.expected)
        << c.number << " op" << static_cast<int>(c.op) << " " << c.modifier << " round" << static_cast<int>(c.round);
  }
}

TEST(UtilityFunctionsTest, DivisionByZeroAssertsAndAnswers) {
  // The capture must exist before the call, or the assertion message would be missed.
  Corvane::Test::LogCapture log;
  EXPECT_EQ(UtilityFunctions::PerformOperation(5, 0, Op::Divide, Round::RoundUp), INT_MIN);
  const auto asserts = log.Messages(Log::Level::Assertion);
  // ASSERT stops the test here on a wrong count, so the index below can't go out of range.
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_NE(asserts[0].find("Denominator value cannot be 0"), std::string::npos);
}

}  // namespace
}  // namespace Corvane
