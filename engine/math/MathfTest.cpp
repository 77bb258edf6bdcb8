/*
 * Covers the scalar helpers with tables of cases and single checks, concentrating on the edges:
 * halves, saturation, NaN, wrapping and ties. Table-driven tests wrap each case in SCOPED_TRACE so
 * a failure names its input. The spring and noise tests instead loop over many samples and check
 * properties such as bounds and convergence, since exact values would say little there.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace engine {
namespace {

TEST(MathfTest, RoundingHalvesGoToEven) {
  struct Case {
    float in;
    int32_t round, floor, ceil;
  };
  // Columns are input, round, floor and ceil. The 0.5, 1.5 and 2.5 rows tell half-to-even from
  // half-up, which would give 1, 2 and 3.
  const Case cases[] = {
      {0.5f, 0, 0, 1},    {1.5f, 2, 1, 2},    {2.5f, 2, 2, 3},   {-0.5f, 0, -1, 0},
      {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2}, {2.4999f, 2, 2, 3}, {3.0f, 3, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.round);
    // Rounding -0.5 gives -0.0, which compares equal to 0.0, so the sign of zero is not checked.
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.round));
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor);
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil);
  }
}

TEST(MathfTest, IntConversionsSaturateAndNeverInventValues) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), kMax);
  EXPECT_EQ(Mathf::FloorToInt(Mathf::NegativeInfinity), kMin);
  EXPECT_EQ(Mathf::CeilToInt(3e9f), kMax);
  EXPECT_EQ(Mathf::FloorToInt(-3e9f), kMin);
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(Mathf::FloorToInt(-2147483648.0f), kMin);
  // Just below the saturation limit the value must convert exactly instead of being clamped.
  EXPECT_EQ(Mathf::FloorToInt(2147483520.0f), 2147483520);  // largest float below 2^31
}

TEST(MathfTest, ApproximatelyScalesWithMagnitude) {
  struct Case {
    float a, b;
    bool expected;
  };
  // Near 1000 the allowed difference is about 0.001, so 0.0005 passes and 0.01 does not. At zero
  // the limit is eight denormal steps, about 1.1e-41, which 1e-40 exceeds.
  const Case cases[] = {
      {1.0f, 1.0f + 5e-7f, true},  {1.0f, 1.0f + 2e-6f, false}, {1000.0f, 1000.0005f, true},
      {1000.0f, 1000.01f, false},  {0.0f, Mathf::Epsilon, true}, {0.0f, 1e-40f, false},
      {0.0f, 0.0f, true},          {-1.0f, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
    // Swapping the arguments checks that the comparison is symmetric.
    EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected);
  }
  EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
}

TEST(MathfTest, InterpolationClampsWhereNamed) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 1.5f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
}

TEST(MathfTest, AnglesWrapTheShortWay) {
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
  // Exactly half a turn stays positive, because only differences above 180 are shifted down by
  // 360.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
  // The expected value is 360, not 0: interpolation continues past the wrap from the starting
  // angle.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 2.5f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
}

TEST(MathfTest, SignMinMax) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so it counts as non-negative.
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
  EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
  EXPECT_EQ(Mathf::Max({3, 7, 2, 5}), 7);
  // The list type must be spelled out, since a bare {} would be ambiguous between the float and
  // int overloads.
  EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
  EXPECT_EQ(Mathf::Min(2, -4), -4);
}

TEST(MathfTest, SmoothDampReachesTargetWithoutOvershootOrNaN) {
  float velocity = 0.0f;
  float x = 0.0f;
  // 200 steps of 1/60 s cover about 3.3 s, roughly eleven smoothing times, enough to settle within
  // the tolerance below. The same velocity variable must be passed on every step.
  for (int i = 0; i < 200; ++i) {
    x = Mathf::SmoothDamp(x, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
  // A zero time step at the target leaves the velocity finite.
  velocity = 0.0f;
  EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
  EXPECT_EQ(velocity, 0.0f);
  // The speed limit holds.
  velocity = 0.0f;
  // With a speed limit of 1 over 0.5 s the move may be at most 0.5. The spring sees a distance of
  // only 1 * 0.1 and moves about 0.096.
  const float step = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 1.0f, 0.5f);
  EXPECT_LE(step, 0.5f + 1e-4f);
}

TEST(MathfTest, PerlinNoiseIsDeterministicBoundedAndVaries) {
  // Starting lo at the top and hi at the bottom of the range means the spread checks below pass
  // only if real samples reach low and high values.
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 2000; ++i) {
    const float x = i * 0.137f - 100.0f, y = i * 0.071f + 3.3f;
    const float n = Mathf::PerlinNoise(x, y);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
    lo = Mathf::Min(lo, n);
    hi = Mathf::Max(hi, n);
  }
  EXPECT_LT(lo, 0.3f);
  EXPECT_GT(hi, 0.7f);
  // Continuous: a tiny step changes the value only a little.
  EXPECT_NEAR(Mathf::PerlinNoise(12.3f, 4.5f), Mathf::PerlinNoise(12.3001f, 4.5f), 1e-3f);
  // Very large and negative coordinates stay in range.
  const float far = Mathf::PerlinNoise(3.0e9f + 0.5f, -7.0e8f);
  // Near 3e9 neighbouring floats are 256 apart, so the added 0.5 is rounded away. The coordinate
  // exceeds the int range, which exercises reducing the cell modulo 256 before the cast.
  EXPECT_GE(far, 0.0f);
  EXPECT_LE(far, 1.0f);
  EXPECT_TRUE(std::isnan(Mathf::PerlinNoise(Mathf::Infinity, 0.0f)));
}

TEST(MathfTest, PowersOfTwo) {
  struct Case {
    int32_t in, next, closest;
    bool isPow;
  };
  // Columns are input, next power, closest power and whether the input is a power. 5 is nearer to
  // 4 than to 8, while 3 and 6 are ties that go up.
  const Case cases[] = {
      {0, 0, 0, false}, {-4, 0, 0, false}, {1, 1, 1, true},    {3, 4, 4, false},
      {5, 8, 4, false}, {6, 8, 8, false},  {64, 64, 64, true}, {1 << 30, 1 << 30, 1 << 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest);
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPow);
  }
  EXPECT_THROW(Mathf::NextPowerOfTwo((1 << 30) + 1), std::out_of_range);
  // Above 2^30 the closest power is still defined, so this call answers where NextPowerOfTwo
  // throws.
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(std::numeric_limits<int32_t>::max()), 1 << 30);
}

}  // namespace
}  // namespace engine
