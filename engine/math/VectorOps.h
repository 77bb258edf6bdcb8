/*
 * Implements length-based vector algorithms once as templates, working from squared lengths and
 * taking a root where a real length is needed.
 */
#pragma once

#include <cmath>

namespace engine::detail {

// Operations shared by the vector types (V has sqrMagnitude(), +, -, *, /).

template <typename V>
V NormalizedOrZero(V v, float epsilon) {
  const float mag = std::sqrt(v.sqrMagnitude());
  // V{} must be the zero vector. A NaN magnitude fails the comparison and also gives zero.
  return mag > epsilon ? v / mag : V{};
}

template <typename V>
V MoveTowards(V current, V target, float maxDistanceDelta) {
  const V to = target - current;
  const float sqDist = to.sqrMagnitude();
  // The zero test comes first so the division below never sees a zero length. A negative delta
  // skips the snap and moves away: from 0 towards 10, a delta of -3 gives -3.
  if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + to / std::sqrt(sqDist) * maxDistanceDelta;
}

template <typename V>
V ClampMagnitude(V vector, float maxLength) {
  const float sqrMag = vector.sqrMagnitude();
  // Comparing squares leaves the root to vectors that really need shortening.
  if (sqrMag > maxLength * maxLength) return vector / std::sqrt(sqrMag) * maxLength;
  return vector;
}

// Unsigned angle in degrees between two vectors; 0 when either is (nearly) zero.
template <typename V>
float AngleDegrees(V from, V to) {
  const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  float dot = V::Dot(from, to) / denominator;
  // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
  dot = dot < -1.0f ? -1.0f : (dot > 1.0f ? 1.0f : dot);
  return std::acos(dot) * (180.0f / 3.14159265358979f);
}

}  // namespace engine::detail
