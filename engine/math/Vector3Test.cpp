/*
 * Checks arithmetic, interpolation, conversions and indexing across the 2D, 3D and 4D vectors.
 * EXPECT_EQ on vectors uses their approximate operator==, so small rounding differences pass.
 * Results of trigonometry are checked with explicit tolerances instead.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/MathTestSupport.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

TEST(VectorTest, EqualityToleratesSquaredDistanceBelow1e10) {
  struct Case {
    float offset;
    bool equal;
  };
  // Squared distance offset^2: 1e-10 is the edge.
  const Case cases[] = {{0.0f, true}, {9e-6f, true}, {1.1e-5f, false}, {1e-3f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    // The offset goes into a different component for each type: x here, y for Vector2 and w for
    // Vector4. Adding it to values up to 4 rounds it by up to about 2.4e-7, so offsets very close
    // to 1e-5 would be unreliable.
    EXPECT_EQ(Vector3(1, 2, 3) == Vector3(1 + c.offset, 2, 3), c.equal);
    EXPECT_EQ(Vector3(1, 2, 3) != Vector3(1 + c.offset, 2, 3), !c.equal);
    EXPECT_EQ(Vector2(1, 2) == Vector2(1, 2 + c.offset), c.equal);
    EXPECT_EQ(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4 + c.offset), c.equal);
  }
}

TEST(VectorTest, NormalizedIsZeroForTinyVectors) {
  EXPECT_EQ(Vector3(0, 3, 4).normalized(), Vector3(0, 0.6f, 0.8f));
  // 9e-6 lies below the 1e-5 limit and collapses to zero, while 2e-5 on the next line lies above
  // it and keeps its direction.
  EXPECT_EQ(Vector3(9e-6f, 0, 0).normalized(), Vector3::zero());
  EXPECT_EQ(Vector3(2e-5f, 0, 0).normalized(), Vector3::right());
  EXPECT_EQ(Vector2(0, 1e-6f).normalized(), Vector2::zero());
  EXPECT_EQ(Vector4(0, 0, 0, 2).normalized(), Vector4(0, 0, 0, 1));
  Vector3 v(0, 0, -5);
  v.Normalize();
  EXPECT_EQ(v, Vector3::back());
}

TEST(VectorTest, ProductsAndProjections) {
  EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
  // 1 * 4 + 2 * -5 + 3 * 6 = 12.
  EXPECT_FLOAT_EQ(Vector3::Dot(Vector3(1, 2, 3), Vector3(4, -5, 6)), 12.0f);
  // The normal has length 2, which must not scale the result.
  EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0));
  EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3::zero()), Vector3::zero());
  EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::up()), Vector3(3, 0, 5));
  EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
  EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::up()), Vector2(1, 1));
  EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
  EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 4, 3)), Vector3(1, 4, 3));
  EXPECT_EQ(Vector3::Max(Vector3(1, 5, 3), Vector3(2, 4, 3)), Vector3(2, 5, 3));
  // The difference is (0, -3, -4), a 3-4-5 triangle.
  EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
}

TEST(VectorTest, AnglesInDegrees) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f);
  // The second vector has length 2, so this also shows that length does not affect the angle.
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3(-2, 0, 0)), 180.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::zero()), 0.0f);
  EXPECT_NEAR(Vector2::Angle(Vector2(1, 0), Vector2(1, 1)), 45.0f, 1e-4f);
}

TEST(VectorTest, LerpMoveTowardsClampMagnitude) {
  const Vector3 a(0, 0, 0), b(10, 0, 0);
  EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
  EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(15, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards(a, b, 4.0f), Vector3(4, 0, 0));
  // A step longer than the remaining distance of 10 stops at the target instead of overshooting.
  EXPECT_EQ(Vector3::MoveTowards(a, b, 40.0f), b);
  EXPECT_EQ(Vector3::MoveTowards(a, b, -4.0f), Vector3(-4, 0, 0));  // a negative step moves away
  // The length is 10, so the vector is halved; the next one is shorter than 5 and stays unchanged.
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5.0f), Vector3(0, 3, 4));
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 1, 1), 5.0f), Vector3(0, 1, 1));
  EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), Vector2(0, 2), 0.5f), Vector2(0, 0.5f));
}

TEST(VectorTest, SlerpTurnsDirectionAndLerpsLength) {
  // Lengths 2 and 4 at a right angle make the midpoint easy to predict: length 3, at 45 degrees
  // from a.
  const Vector3 a = Vector3::right() * 2.0f, b = Vector3::forward() * 4.0f;
  EXPECT_TRUE(Near(a, Vector3::Slerp(a, b, 0.0f), 1e-6f));
  EXPECT_TRUE(Near(b, Vector3::Slerp(a, b, 1.0f), 1e-5f));
  const Vector3 mid = Vector3::Slerp(a, b, 0.5f);
  EXPECT_NEAR(mid.magnitude(), 3.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Angle(a, mid), 45.0f, 1e-3f);
  EXPECT_TRUE(Near(b, Vector3::Slerp(a, b, 7.0f), 1e-5f));  // clamped
  // Opposite directions still turn through a half circle at unit length.
  const Vector3 half = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
  // A straight lerp would pass through zero here. The turning axis is an arbitrary choice, so
  // length and angle are checked rather than an exact vector.
  EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Angle(Vector3::right(), half), 90.0f, 1e-3f);
  // A zero end falls back to a straight lerp.
  EXPECT_EQ(Vector3::Slerp(Vector3::zero(), b, 0.5f), b * 0.5f);
}

TEST(VectorTest, ConversionsAndIndexing) {
  // Copy initialisation proves the conversions are implicit; narrowing silently drops the last
  // components.
  const Vector3 widened = Vector2(1, 2);
  EXPECT_EQ(widened, Vector3(1, 2, 0));
  const Vector2 narrowed = Vector3(1, 2, 3);
  EXPECT_EQ(narrowed, Vector2(1, 2));
  const Vector3 fromV4 = Vector4(1, 2, 3, 4);
  EXPECT_EQ(fromV4, Vector3(1, 2, 3));
  Vector3 v(1, 2, 3);
  // Writes through the reference overload of operator[], so the component itself must change.
  v[2] = 7.0f;
  EXPECT_EQ(v[2], 7.0f);
  // Each throwing case is just outside its range: 3 for Vector3, -1 for Vector2 and 4 for Vector4.
  EXPECT_THROW(v[3], std::out_of_range);
  EXPECT_THROW(Vector2()[-1], std::out_of_range);
  EXPECT_THROW(Vector4()[4], std::out_of_range);
}

}  // namespace
}  // namespace engine
