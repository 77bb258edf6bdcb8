/*
 * Implements the Vector2 members that need square roots, exceptions or the shared helpers in
 * detail. Length, distance and normalisation all rest on sqrMagnitude from the header.
 */
#include "engine/math/Vector2.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/VectorOps.h"

namespace engine {

float& Vector2::operator[](int32_t index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    // Negative indices land here too, because index is signed.
    default: throw std::out_of_range("Vector2 index must be 0 or 1");
  }
}

// The cast lets both overloads share one switch; the component is returned by value and nothing is
// written.
float Vector2::operator[](int32_t index) const { return const_cast<Vector2&>(*this)[index]; }

float Vector2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector2 Vector2::normalized() const { return detail::NormalizedOrZero(*this, kEpsilon); }

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}

float Vector2::Angle(Vector2 from, Vector2 to) { return detail::AngleDegrees(from, to); }

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) { return detail::ClampMagnitude(vector, maxLength); }

}  // namespace engine
