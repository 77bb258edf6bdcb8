/*
 * Checks the comparison and list helpers of MathUtils with two tables of cases. Each test fills a
 * local array and then loops over it, so a new case is one more row. The rows lean on the edges:
 * equal operands, NaN, an unknown sign, empty lists and duplicates.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "common/MathUtils.h"

namespace Corvane {
namespace {

using Sign = SharedConstants::LogicSigns;

TEST(MathUtilsTest, CompareByLogicSign) {
  const float nan = std::nanf("");
  // 1.0000001f rounds to the next float above 1, about 1.19e-7 away, so the EqualTo and NotEqual
  // rows fail if the tolerance grows to that size.
  struct Case {
    Sign sign;
    float a, b;
    bool expected;
  } cases[] = {
      {Sign::EqualTo, 1.0f, 1.0f, true},          {Sign::EqualTo, 1.0f, 1.0000001f, false},
      {Sign::NotEqual, 1.0f, 1.0000001f, true},   {Sign::NotEqual, 2.0f, 2.0f, false},
      {Sign::LessThan, 1.0f, 2.0f, true},         {Sign::LessThan, 2.0f, 2.0f, false},
      {Sign::LessThanEqualTo, 2.0f, 2.0f, true},  {Sign::GreaterThan, 3.0f, 2.0f, true},
      {Sign::GreaterThanEqualTo, 1.0f, 2.0f, false}, {Sign::EqualTo, nan, nan, false},
      {Sign::NotEqual, nan, 1.0f, false},         {Sign::GreaterThanEqualTo, nan, 1.0f, false},
      {static_cast<Sign>(9), 1.0f, 1.0f, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MathUtils::Compare(c.sign, c.a, c.b), c.expected) << static_cast<int>(c.sign) << " " << c.a << " " << c.b;
  }
}

TEST(MathUtilsTest, SetOperations) {
  using V = std::vector<int>;
  // The results are computed while the table is built, before the loop runs. Excluding an empty
  // list from {1, 1, 2} keeps both ones, while excluding {3}, which removes nothing either, still
  // collapses them to {1, 2}.
  struct Case {
    const char* name;
    V result, expected;
  } cases[] = {
      {"flip", MathUtils::PerformFlip(V{1, 2, 3}), V{3, 2, 1}},
      {"flip empty", MathUtils::PerformFlip(V{}), V{}},
      {"exclude none", MathUtils::PerfromExclude(V{1, 1, 2}, V{}), V{1, 1, 2}},
      {"exclude", MathUtils::PerfromExclude(V{1, 1, 2}, V{3}), V{1, 2}},
      {"exclude some", MathUtils::PerfromExclude(V{4, 1, 4, 2, 1}, V{1}), V{4, 2}},
      {"exclude from empty", MathUtils::PerfromExclude(V{}, V{1}), V{}},
      {"intersect", MathUtils::PerfromIntersect(V{3, 1, 3, 2}, V{2, 3}), V{3, 2}},
      {"intersect empty", MathUtils::PerfromIntersect(V{1}, V{}), V{}},
      {"union", MathUtils::PerfromUnion(V{2, 2}, V{1, 2}), V{2, 1}},
      {"union empty a", MathUtils::PerfromUnion(V{}, V{1, 1}), V{1, 1}},
      {"union empty b", MathUtils::PerfromUnion(V{5, 5}, V{}), V{5, 5}},
      {"union both empty", MathUtils::PerfromUnion(V{}, V{}), V{}},
  };
  // The row name is printed on failure, since the loop gives every row the same source line.
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.name;
  const V a = {1, 2};
  (void)MathUtils::PerfromUnion(a, V{3});
  EXPECT_EQ(a, (V{1, 2})) << "arguments are never changed";
}

}  // namespace
}  // namespace Corvane
