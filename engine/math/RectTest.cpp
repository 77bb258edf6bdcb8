/*
 * Checks the edge arithmetic of Rect, its half-open containment test, and overlap with and without
 * inverted rectangles. Rect equality is exact, while the Vector2 comparisons tolerate tiny
 * differences.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include "engine/math/MathTestSupport.h"

namespace engine {
namespace {

TEST(RectTest, EdgesCenterAndHalfOpenContains) {
  const Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.xMin(), 10.0f);
  EXPECT_EQ(r.xMax(), 40.0f);
  EXPECT_EQ(r.yMin(), 20.0f);
  EXPECT_EQ(r.yMax(), 60.0f);
  EXPECT_EQ(r.center(), Vector2(25, 40));
  EXPECT_EQ(r.size(), Vector2(30, 40));
  EXPECT_TRUE(r.Contains(Vector2(10, 20)));
  // The point fails on x alone: 40 equals xMax, while y = 30 lies inside 20..60.
  EXPECT_FALSE(r.Contains(Vector2(40, 30)));  // max edge excluded
  EXPECT_FALSE(r.Contains(Vector2(9.99f, 30)));
  Rect moved = r;
  moved.SetXMin(0);
  // Moving xMin from 10 to 0 leaves xMax at 40, so the width grows from 30 to 40.
  EXPECT_EQ(moved, Rect(0, 20, 40, 40));  // the right edge stays
}

TEST(RectTest, OverlapsWithAndWithoutInverse) {
  struct Case {
    Rect a, b;
    // Expected results without and with allowInverse; they differ just for the inverted rows.
    bool plain, allowInverse;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, true, true},
      {{0, 0, 10, 10}, {10, 0, 5, 5}, false, false},  // touching edges only
      {{0, 0, 10, 10}, {20, 20, 5, 5}, false, false},
      {{0, 0, 10, 10}, {2, 2, 1, 1}, true, true},  // inside
      // Inverted: spans x 5..15, y 5..15 written from its far corner.
      {{0, 0, 10, 10}, {15, 15, -10, -10}, false, true},
      {{10, 10, -10, -10}, {5, 5, 1, 1}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y << "," << c.b.width << "," << c.b.height);
    EXPECT_EQ(c.a.Overlaps(c.b), c.plain);
    EXPECT_EQ(c.a.Overlaps(c.b, false), c.plain);
    EXPECT_EQ(c.a.Overlaps(c.b, true), c.allowInverse);
    // Swapping the operands must not change the answer.
    EXPECT_EQ(c.b.Overlaps(c.a, true), c.allowInverse);
  }
  // On each axis 5 <= 10 and 5 > 0 hold, so the inverted test accepts the point; the plain test
  // needs 5 >= 10 and rejects it.
  EXPECT_TRUE(Rect(10, 10, -10, -10).Contains(Vector3(5, 5, 0), true));
  EXPECT_FALSE(Rect(10, 10, -10, -10).Contains(Vector3(5, 5, 0), false));
}

}  // namespace
}  // namespace engine
