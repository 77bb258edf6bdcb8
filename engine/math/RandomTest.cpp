/*
 * Checks that random sequences are repeatable and that ranges and shapes keep their bounds. Seeds
 * are fixed, so the statistical checks give the same result on each run. Both separate RandomState
 * objects and the shared Random generator are exercised.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "engine/math/MathTestSupport.h"

namespace engine {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
  RandomState a(42), b(42), c(43);
  std::vector<uint32_t> first;
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint32_t va = a.NextUInt();
    first.push_back(va);
    EXPECT_EQ(va, b.NextUInt());
    // Collected over all 100 draws, so a single chance match between seeds 42 and 43 does no harm.
    differs |= va != c.NextUInt();
  }
  EXPECT_TRUE(differs);
  // Pinned output: identical on every platform and library.
  RandomState pinned(12345);
  EXPECT_EQ(pinned.NextUInt(), 2314518269u);
  EXPECT_EQ(pinned.NextUInt(), 2498321016u);
  // This value depends on the two draws before it; adding or removing a draw above changes it.
  EXPECT_EQ(pinned.Range(0, 100), 52);

  // The shared generator follows InitState, and its state can be saved and restored.
  Random::InitState(42);
  const RandomState saved = Random::state();
  const float v1 = Random::value();
  const int32_t r1 = Random::Range(-5, 5);
  // Restoring the state rewinds the generator, so the same two calls in the same order must repeat
  // v1 and r1.
  Random::SetState(saved);
  EXPECT_EQ(Random::value(), v1);
  EXPECT_EQ(Random::Range(-5, 5), r1);
  RandomState own(42);
  EXPECT_EQ(own.value(), v1);
}

TEST(RandomTest, IntRangeIsHalfOpenAndCoversEveryValue) {
  RandomState r(7);
  std::set<int32_t> seen;
  for (int i = 0; i < 2000; ++i) {
    const int32_t v = r.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // The six values are -3 to 2; with 2000 draws, missing one is extremely unlikely.
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, -10), 5);
  EXPECT_EQ(r.Range(9, 10), 9);
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  for (int i = 0; i < 100; ++i) {
    // The span is 2^32 - 1, so the rejection limit is 1 and just a raw draw of 0 is repeated.
    const int32_t v = r.Range(kMin, kMax);  // span wider than int
    ASSERT_LT(v, kMax);
  }
}

TEST(RandomTest, FloatRangeIsClosedAndShapesStayInside) {
  RandomState r(99);
  // Each starts at the opposite end of [0, 1], so the draws pull them apart.
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 5000; ++i) {
    const float v = r.Range(0.1f, 0.3f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.3f);
    const float reversed = r.Range(2.0f, -2.0f);
    ASSERT_GE(reversed, -2.0f);
    ASSERT_LE(reversed, 2.0f);
    const float u = r.value();
    lo = Mathf::Min(lo, u);
    hi = Mathf::Max(hi, u);
    ASSERT_LE(r.insideUnitCircle().sqrMagnitude(), 1.0f);
    ASSERT_LE(r.insideUnitSphere().sqrMagnitude(), 1.0f);
    ASSERT_NEAR(r.onUnitSphere().magnitude(), 1.0f, 1e-5f);
    const Quaternion q = r.rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
  EXPECT_GE(lo, 0.0f);
  // The samples must also come close to both ends, which a generator stuck mid-range would fail.
  EXPECT_LT(lo, 0.01f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}

}  // namespace
}  // namespace engine
