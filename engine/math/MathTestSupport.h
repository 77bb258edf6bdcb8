/*
 * Lets GoogleTest show math values as readable components, and offers tolerance checks that return
 * an AssertionResult for use inside EXPECT_TRUE. GoogleTest finds the PrintTo overloads by
 * argument-dependent lookup, so they must stay in the namespace of the types they print. The
 * checks build their failure text with PrintToString, which goes through those same overloads.
 */
#pragma once

// Printers and matchers for the math types in test failure messages.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

inline void PrintTo(Vector2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(Vector3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(Vector4 v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(Quaternion q, std::ostream* os) {
  *os << "Q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(Color c, std::ostream* os) { *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }
// The int casts make channels print as numbers; an 8-bit value streamed directly would come out as
// a character.
inline void PrintTo(Color32 c, std::ostream* os) {
  *os << "RGBA32(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// Component-wise closeness within tol.
inline ::testing::AssertionResult Near(Vector3 expected, Vector3 actual, float tol) {
  // The bound is inclusive, and a NaN component fails the comparison, so NaN never counts as near.
  if (std::fabs(expected.x - actual.x) <= tol && std::fabs(expected.y - actual.y) <= tol &&
      std::fabs(expected.z - actual.z) <= tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "expected " << ::testing::PrintToString(expected) << ", got "
                                       << ::testing::PrintToString(actual) << " (tolerance " << tol << ")";
}

// Same rotation (q or -q) within tolDegrees.
inline ::testing::AssertionResult SameRotation(Quaternion expected, Quaternion actual, float tolDegrees) {
  const float angle = Quaternion::Angle(expected, actual);
  // A NaN angle also fails this test and is reported as a mismatch.
  if (angle <= tolDegrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected " << ::testing::PrintToString(expected) << ", got "
                                       << ::testing::PrintToString(actual) << ", " << angle << " degrees apart";
}

}  // namespace engine
