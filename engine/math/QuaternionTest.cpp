/*
 * Tests Quaternion with GoogleTest, mostly through tables of cases. Rotations are judged by what
 * they do to known axes, or by comparing them as rotations, because one rotation has two
 * quaternions of opposite sign and often several sets of Euler angles. Direct equality is kept for
 * cases where the sign is known.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/MathTestSupport.h"

namespace engine {
namespace {

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  struct Case {
    Vector3 euler, input, expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      // X before Y: forward -> down, and Y leaves down alone.
      {{90, 90, 0}, Vector3::forward(), Vector3::down()},
      // Z before X: right -> up, then X turns up to forward.
      {{90, 0, 90}, Vector3::right(), Vector3::forward()},
      // Z before Y: up -> left, then Y turns left to forward.
      {{0, 90, 90}, Vector3::up(), Vector3::forward()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.euler));
    EXPECT_TRUE(Near(c.expected, Quaternion::Euler(c.euler) * c.input, 1e-5f));
    // Building the same rotation from three single-axis turns checks the order independently: the
    // rightmost factor, z, acts first.
    const Quaternion composed = Quaternion::AngleAxis(c.euler.y, Vector3::up()) *
                                Quaternion::AngleAxis(c.euler.x, Vector3::right()) *
                                Quaternion::AngleAxis(c.euler.z, Vector3::forward());
    EXPECT_TRUE(SameRotation(composed, Quaternion::Euler(c.euler), 1e-3f));
  }
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 set, read;
  };
  const Case cases[] = {
      {{30, 45, 60}, {30, 45, 60}},      {{-30, -45, -60}, {330, 315, 300}}, {{0, 370, 0}, {0, 10, 0}},
      {{0, -90, 0}, {0, 270, 0}},        {{10, 200, 350}, {10, 200, 350}},   {{0, 0, 0}, {0, 0, 0}},
      {{0, 0, -0.0001f}, {0, 0, 359.9999f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.set));
    const Vector3 e = Quaternion::Euler(c.set).eulerAngles();
    EXPECT_TRUE(Near(c.read, e, 2e-3f));
    // A reading of exactly 360 would lie within 2e-3 of the expected 359.9999, so the half-open
    // range is checked separately.
    for (float a : {e.x, e.y, e.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
  }
}

// Euler(100, 20, 30) reads back as about (80, 200, 210), since the x angle is recovered within 90
// degrees of level. At -90 the y and z turns add up, so (-90, 15, 25) reads as about (270, 40, 0).
TEST(QuaternionTest, EulerAnglesReproduceTheRotationEvenPastTheGimbal) {
  // x beyond 90, exactly 90 (gimbal) and -90: the angles read may differ but
  // rebuild the same rotation.
  const Vector3 sets[] = {{100, 20, 30}, {90, 40, 10}, {-90, 15, 25}, {270, 5, 5}, {45, 180, 180}};
  for (Vector3 s : sets) {
    SCOPED_TRACE(testing::PrintToString(s));
    const Quaternion q = Quaternion::Euler(s);
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(q.eulerAngles()), 0.05f));
  }
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUp) {
  struct Case {
    Vector3 forward, up;
  };
  // The fourth case is almost parallel to up but still far enough off to define a right axis; the
  // last has an up that is not perpendicular to forward.
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}, {{1, 2, 3}, {0, 1, 0}}, {{0, -1, 0.001f}, {0, 1, 0}},
      {{3, 0, 4}, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.forward));
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_TRUE(Near(c.forward.normalized(), q * Vector3::forward(), 1e-4f));
    // The rotated up lies in the plane of forward and up, on up's side.
    const Vector3 up = q * Vector3::up();
    // The cross product is the normal of the plane through forward and up, so a zero dot product
    // means the rotated up has not rolled out of that plane.
    EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.forward, c.up).normalized()), 0.0f, 1e-4f);
    EXPECT_GE(Vector3::Dot(up, c.up), 0.0f);
  }
  // A zero forward gives no direction to look in, so identity is expected.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  // Up parallel to forward still looks the right way.
  EXPECT_TRUE(Near(Vector3::up(), Quaternion::LookRotation(Vector3::up(), Vector3::up()) * Vector3::forward(), 1e-5f));
  EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 90, 0), Quaternion::LookRotation(Vector3::right()), 1e-3f));
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoAnother) {
  struct Case {
    Vector3 from, to;
  };
  // The second pair differs only in length and must give no turn. The third and fourth are half
  // turns, and the third starts along right, which forces the fallback axis.
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 2}, {0, 0, 5}}, {{1, 0, 0}, {-1, 0, 0}}, {{0, 1, 0}, {0, -3, 0}},
      {{1, 2, 3}, {-3, 0.5f, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.from) + " -> " + testing::PrintToString(c.to));
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_TRUE(Near(c.to.normalized(), q * c.from.normalized(), 1e-5f));
    // Many rotations carry one direction onto another by adding twist about the target; matching
    // the angle between the vectors proves that the shortest one was chosen.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 1e-2f);
  }
}

TEST(QuaternionTest, SlerpAndLerpEndpointsAndMidpoint) {
  const Quaternion a = Quaternion::Euler(10, 20, 30);
  const Quaternion b = Quaternion::Euler(80, -40, 170);
  EXPECT_TRUE(SameRotation(a, Quaternion::Slerp(a, b, 0.0f), 1e-3f));
  EXPECT_TRUE(SameRotation(b, Quaternion::Slerp(a, b, 1.0f), 1e-3f));
  EXPECT_TRUE(SameRotation(b, Quaternion::Slerp(a, b, 3.0f), 1e-3f));  // clamped
  EXPECT_TRUE(SameRotation(a, Quaternion::Lerp(a, b, 0.0f), 1e-3f));
  EXPECT_TRUE(SameRotation(b, Quaternion::Lerp(a, b, 1.0f), 1e-3f));
  const float total = Quaternion::Angle(a, b);
  const Quaternion mid = Quaternion::Slerp(a, b, 0.5f);
  // Equal angles to both ends show that the interpolation moves at a constant rate rather than
  // merely passing between them.
  EXPECT_NEAR(Quaternion::Angle(a, mid), total / 2.0f, 1e-2f);
  EXPECT_NEAR(Quaternion::Angle(mid, b), total / 2.0f, 1e-2f);
  // The shorter arc is taken even when b is given with the opposite sign.
  const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
  EXPECT_TRUE(SameRotation(mid, Quaternion::Slerp(a, negB, 0.5f), 1e-2f));
  // The dot product of a quaternion with itself is its squared length. A straight blend of two
  // different unit quaternions is shorter than 1, so this checks that Lerp normalises.
  EXPECT_NEAR(Quaternion::Dot(Quaternion::Lerp(a, b, 0.3f), Quaternion::Lerp(a, b, 0.3f)), 1.0f, 1e-5f);
}

TEST(QuaternionTest, EqualityByDotAndInverse) {
  const Quaternion q = Quaternion::Euler(30, 60, 90);
  EXPECT_EQ(q, q);
  EXPECT_EQ(Quaternion::Euler(0, 0, 0.05f), Quaternion::identity());  // dot just above 1 - 1e-6
  // The dot is the cosine of half the angle: cos(0.1 degrees) is about 1 - 1.5e-6, just below the
  // equality threshold.
  EXPECT_NE(Quaternion::Euler(0, 0, 0.2f), Quaternion::identity());
  EXPECT_NE(q, Quaternion(-q.x, -q.y, -q.z, -q.w));  // same rotation, opposite sign
  EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f);
  EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
  const Vector3 p(1, 2, 3);
  // The inverse must undo the rotation on a vector as well as in composition.
  EXPECT_TRUE(Near(p, Quaternion::Inverse(q) * (q * p), 1e-5f));
  EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::identity());
  EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 3)), Quaternion::identity());
  EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity());
}

}  // namespace
}  // namespace engine
