/*
 * Checks Matrix4x4 against quaternion and vector arithmetic with GoogleTest. A shared table of
 * poses is turned into matrices with TRS, which are then inverted or taken apart to get the
 * starting values back. The other tests use small matrices whose elements, determinant or
 * clip-space results can be worked out by hand.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/MathTestSupport.h"

namespace engine {
namespace {

struct Pose {
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};

// Scales must stay non-zero, or the TRS matrix has no inverse to round-trip through. Only x may be
// negative, because lossyScale reports mirroring on x.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{10, -5, 3}, {30, 45, 60}, {2, 2, 2}},
    {{-100, 250, 40}, {-80, 190, 5}, {0.5f, 3, 1.25f}},
    {{1, 2, 3}, {0, 90, 0}, {-1, 1, 1}},  // mirrored
    {{0.001f, 0, 500}, {89, 0, 179}, {0.01f, 0.02f, 0.03f}},
};

TEST(Matrix4x4Test, TransformPointRoundTripsThroughInverse) {
  const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-7.5f, 0.25f, 12}, {100, -50, 3}};
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(testing::PrintToString(pose.euler));
    const Matrix4x4 m = Matrix4x4::TRS(pose.position, Quaternion::Euler(pose.euler), pose.scale);
    const Matrix4x4 inv = m.inverse();
    for (Vector3 p : points) {
      const Vector3 world = m.MultiplyPoint3x4(p);
      // Tolerance relative to the size of the numbers involved.
      const float tol = 1e-5f * Mathf::Max(1.0f, Mathf::Max(world.magnitude(), p.magnitude()) * 10.0f);
      // For the origin in the third pose, world is about 272 long, so tol is 1e-5 * 2722, roughly
      // 0.027; short vectors keep the 1e-5 floor.
      EXPECT_TRUE(Near(p, inv.MultiplyPoint3x4(world), tol));
      EXPECT_TRUE(Near(world, m.MultiplyPoint3x4(inv.MultiplyPoint3x4(world)), tol));
    }
  }
}

TEST(Matrix4x4Test, TrsMatchesRotateThenScaleThenTranslate) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 3, 4});
  const Vector3 p(1, -1, 0.5f);
  EXPECT_TRUE(Near(q * Vector3::Scale(p, {2, 3, 4}) + Vector3(1, 2, 3), m.MultiplyPoint(p), 1e-5f));
  // A direction has no position, so the (1, 2, 3) offset must not appear here.
  EXPECT_TRUE(Near(q * Vector3::Scale(p, {2, 3, 4}), m.MultiplyVector(p), 1e-5f));
  EXPECT_FLOAT_EQ(m.m03, 1.0f);
  EXPECT_FLOAT_EQ(m.m13, 2.0f);
  EXPECT_FLOAT_EQ(m.m23, 3.0f);
  EXPECT_EQ(m, Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(q) * Matrix4x4::Scale({2, 3, 4}));
  EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
  EXPECT_EQ(m.transpose().GetRow(3), Vector4(1, 2, 3, 1));
}

TEST(Matrix4x4Test, LossyScaleAndRotationRecoverThePose) {
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(testing::PrintToString(pose.euler));
    const Quaternion q = Quaternion::Euler(pose.euler);
    const Matrix4x4 m = Matrix4x4::TRS(pose.position, q, pose.scale);
    EXPECT_TRUE(Near(pose.scale, m.lossyScale(), 1e-5f));
    EXPECT_TRUE(SameRotation(q, m.rotation(), 0.05f));
  }
}

TEST(Matrix4x4Test, SingularInverseIsZeroAndIndexingIsChecked) {
  EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
  EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
  Matrix4x4 m = Matrix4x4::identity();
  // Row 1, column 3 is flat index 1 + 3 * 4 = 13, so this write must show through both m13 and
  // m[13].
  m(1, 3) = 5.0f;
  EXPECT_EQ(m.m13, 5.0f);
  EXPECT_EQ(m[13], 5.0f);  // column-major index
  m.SetColumn(0, {1, 2, 3, 4});
  EXPECT_EQ(m.m30, 4.0f);
  // Row 4 with column 0 would give flat index 4, which is valid, so row and column need their own
  // range checks.
  EXPECT_THROW(m(4, 0), std::out_of_range);
  EXPECT_THROW(m[16], std::out_of_range);
  EXPECT_THROW(m.GetColumn(-1), std::out_of_range);
  EXPECT_THROW(m.SetColumn(4, {}), std::out_of_range);
}

TEST(Matrix4x4Test, ProjectionsMapTheViewVolumeToClipSpace) {
  const Matrix4x4 p = Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 1000.0f);
  // Camera looks down -z: near plane maps to depth -1, far to +1.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -0.3f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -1000.0f}).z, 1.0f, 1e-4f);
  // Half the view height at depth 10 is tan(30) * 10, about 5.77, which must land on y = 1; the
  // aspect ratio widens that to about 10.26 for x = 1.
  const float halfHeight = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;
  EXPECT_NEAR(p.MultiplyPoint({0, halfHeight, -10.0f}).y, 1.0f, 1e-4f);
  EXPECT_NEAR(p.MultiplyPoint({halfHeight * 16.0f / 9.0f, 0, -10.0f}).x, 1.0f, 1e-4f);
  const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 100.0f);
  EXPECT_TRUE(Near({1, -1, -1}, o.MultiplyPoint({4, -3, -0.1f}), 1e-5f));
  EXPECT_TRUE(Near({-1, 1, 1}, o.MultiplyPoint({-4, 3, -100.0f}), 1e-5f));
}

}  // namespace
}  // namespace engine
