/*
 * Checks the box operations and the plane queries against hand-computed geometry. The box tests
 * grow one box step by step, so later expectations depend on earlier calls, while the ray cases
 * run from a table against a fixed box.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include "engine/math/MathTestSupport.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"

namespace engine {
namespace {

TEST(BoundsTest, EncapsulateContainsIntersects) {
  Bounds b(Vector3(0, 0, 0), Vector3(2, 2, 2));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(1, 1, 1));
  EXPECT_TRUE(b.Contains({1, 1, 1}));  // faces are inside
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  EXPECT_EQ(b.center, Vector3(1, 0, 0));
  // This box spans y from 4.5 to 5.5, so only the upper y limit of b moves.
  b.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
  EXPECT_EQ(b.max(), Vector3(3, 5.5f, 1));
  EXPECT_TRUE(b.Intersects(Bounds({4, 0, 0}, {2, 2, 2})));  // touching at x = 3
  // The other box now starts at x = 3.5, past b's face at 3.
  EXPECT_FALSE(b.Intersects(Bounds({4.5f, 0, 0}, {2, 2, 2})));
}

TEST(BoundsTest, IntersectRayGivesEntryDistance) {
  const Bounds box({0, 0, 10}, {2, 2, 2});
  struct Case {
    Vector3 origin, direction;
    bool hit;
    float distance;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, true, 9.0f},
      {{0, 0, 20}, {0, 0, -1}, true, 9.0f},
      {{0, 0, 0}, {0, 0, -1}, false, 0.0f},    // box behind
      {{5, 0, 0}, {0, 0, 1}, false, 0.0f},     // parallel, outside the slab
      {{0, 0, 10}, {1, 0, 0}, true, 0.0f},     // starts inside
      {{-5, 0, 5}, {1, 0, 1}, true, 5.6568542f},  // diagonal: enters at the corner (-1, 0, 9)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.origin));
    // Starting at -1 makes a hit that leaves d unwritten fail the distance check, even where 0 is
    // expected.
    float d = -1.0f;
    EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction), d), c.hit);
    if (c.hit) {
      EXPECT_NEAR(d, c.distance, 1e-4f);
    }
  }
}

TEST(PlaneTest, DistanceSideAndRaycast) {
  // The normal is passed with length 3, and the checks below need it stored with unit length.
  const Plane ground(Vector3::up() * 3.0f, Vector3(5, 2, 5));  // y = 2, normal up
  EXPECT_EQ(ground.normal, Vector3::up());
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0, 5, 0}), 3.0f);
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0, 0, 0}), -2.0f);
  EXPECT_TRUE(ground.GetSide({0, 2.1f, 0}));
  EXPECT_FALSE(ground.GetSide({0, 1.9f, 0}));
  float enter = 0.0f;
  // Falling from y = 10 to y = 2 gives 8, not 4, because the ray normalises its direction of
  // length 2.
  EXPECT_TRUE(ground.Raycast(Ray({1, 10, 1}, {0, -2, 0}), enter));
  EXPECT_FLOAT_EQ(enter, 8.0f);
  // A miss still writes enter: the signed distance when the plane lies behind, 0 when parallel.
  EXPECT_FALSE(ground.Raycast(Ray({1, 10, 1}, {0, 1, 0}), enter));
  EXPECT_FLOAT_EQ(enter, -8.0f);  // behind the origin
  EXPECT_FALSE(ground.Raycast(Ray({1, 10, 1}, {1, 0, 0}), enter));
  EXPECT_FLOAT_EQ(enter, 0.0f);  // parallel
  // The order of the three points sets the normal's side: (0, 0, 1) cross (1, 0, 0) is up.
  const Plane through(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0));
  EXPECT_EQ(through.normal, Vector3::up());
  EXPECT_EQ(Ray({0, 0, 0}, {0, 0, 5}).direction(), Vector3::forward());
  EXPECT_EQ(Ray({1, 0, 0}, {0, 0, 5}).GetPoint(2.0f), Vector3(1, 0, 2));
}

}  // namespace
}  // namespace engine
