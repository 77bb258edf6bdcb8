/*
 * Implements the Vector4 members that need square roots, exceptions or the shared detail helpers.
 * Indices 0 to 3 map to x, y, z and w, and magnitude underlies Distance.
 */
#include "engine/math/Vector4.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/VectorOps.h"

namespace engine {

float& Vector4::operator[](int32_t index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw std::out_of_range("Vector4 index must be 0..3");
  }
}

// Reuses the switch above, including its exception; returning by value keeps a const vector
// unmodified.
float Vector4::operator[](int32_t index) const { return const_cast<Vector4&>(*this)[index]; }

float Vector4::magnitude() const { return std::sqrt(sqrMagnitude()); }

// Vectors too short to have a meaningful direction become zero, with kEpsilon as the limit.
Vector4 Vector4::normalized() const { return detail::NormalizedOrZero(*this, kEpsilon); }

float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}

}  // namespace engine
