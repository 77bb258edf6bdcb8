/*
 * Implements the Vector3 operations that need roots, trigonometry or exceptions. Slerp clamps t
 * and hands over to SlerpUnclamped, which splits both inputs into length and direction, turns the
 * direction about a perpendicular axis and scales it back. Nearly zero, parallel and opposite
 * inputs take separate paths because they define no usable axis.
 */
#include "engine/math/Vector3.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/VectorOps.h"

namespace engine {

float& Vector3::operator[](int32_t index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: throw std::out_of_range("Vector3 index must be 0, 1 or 2");
  }
}

float Vector3::operator[](int32_t index) const { return const_cast<Vector3&>(*this)[index]; }

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const { return detail::NormalizedOrZero(*this, kEpsilon); }

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  return detail::MoveTowards(current, target, maxDistanceDelta);
}

namespace {

// Any unit vector perpendicular to the unit vector n.
Vector3 AnyPerpendicular(Vector3 n) {
  // The cross product vanishes for parallel vectors, so the helper must point away from n. For n =
  // (1, 0, 0) it is up, giving (0, 0, 1).
  const Vector3 helper = std::fabs(n.x) < 0.9f ? Vector3::right() : Vector3::up();
  return Vector3::Cross(n, helper).normalized();
}

// Rotates v by angle (radians) about the unit axis k, which is perpendicular to v.
Vector3 RotatePerpendicular(Vector3 v, Vector3 k, float angle) {
  // The general axis rotation has a third term along k, scaled by Dot(k, v); it is zero here
  // because the two are perpendicular.
  return v * std::cos(angle) + Vector3::Cross(k, v) * std::sin(angle);
}

}  // namespace

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  const float lhsMag = a.magnitude();
  const float rhsMag = b.magnitude();
  // A vector this short has no reliable direction, and dividing by its length could yield
  // infinities or NaN.
  if (lhsMag < 1e-6f || rhsMag < 1e-6f) return LerpUnclamped(a, b, t);
  const float length = lhsMag + (rhsMag - lhsMag) * t;
  const Vector3 from = a / lhsMag;
  const Vector3 to = b / rhsMag;
  const float dot = Dot(from, to);
  // Nearly parallel directions give a cross product too small for an axis. This also catches a dot
  // rounded above 1, for which acos returns NaN.
  if (dot > 1.0f - 1e-6f) return LerpUnclamped(a, b, t);
  if (dot < -1.0f + 1e-6f) {
    // Opposite directions: any great circle will do.
    return RotatePerpendicular(from, AnyPerpendicular(from), Mathf::PI * t) * length;
  }
  const Vector3 axis = Cross(from, to).normalized();
  // acos(dot) is the full angle between the directions; t = 0.5 turns through half of it.
  return RotatePerpendicular(from, axis, std::acos(dot) * t) * length;
}

float Vector3::Angle(Vector3 from, Vector3 to) { return detail::AngleDegrees(from, to); }

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
  const float sqrMag = Dot(onNormal, onNormal);
  if (sqrMag < Mathf::Epsilon) return zero();
  // Dividing by the squared length lets onNormal have any length: (3, 4, 5) on (0, 2, 0) gives 8 /
  // 4 = 2, hence (0, 4, 0).
  return onNormal * (Dot(vector, onNormal) / sqrMag);
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
  const float sqrMag = Dot(planeNormal, planeNormal);
  // A zero normal defines no plane, so nothing is removed, matching the zero that Project returns.
  if (sqrMag < Mathf::Epsilon) return vector;
  return vector - planeNormal * (Dot(vector, planeNormal) / sqrMag);
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) { return detail::ClampMagnitude(vector, maxLength); }

}  // namespace engine
