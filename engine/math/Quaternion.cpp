/*
 * Converts between quaternions, Euler angles, axes and directions, and interpolates between
 * rotations. Euler, AngleAxis and LookRotation build rotations, and eulerAngles reads one back
 * through its matrix terms. Normalize is the shared last step wherever a result may have drifted
 * from unit length, and it turns a degenerate result into identity.
 */
#include "engine/math/Quaternion.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

float& Quaternion::operator[](int32_t index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: throw std::out_of_range("Quaternion index must be 0..3");
  }
}

float Quaternion::operator[](int32_t index) const { return const_cast<Quaternion&>(*this)[index]; }

namespace {

// Maps an angle into [0, 360). std::fmod keeps the sign, so -30 stays -30 and becomes 330, while
// 370 becomes 10.
float WrapDegrees(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  if (a >= 360.0f) a = 0.0f;  // a tiny negative angle rounds up to 360
  return a + 0.0f;            // no negative zero
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
  // Rotation matrix terms of R = Ry * Rx * Rz (works for non-unit quaternions too).
  const float n = Dot(*this, *this);
  // Dividing by the squared length makes the terms those of the unit quaternion; a zero quaternion
  // gives s = 0 and so the identity matrix.
  const float s = n > 0.0f ? 2.0f / n : 0.0f;
  const float m00 = 1.0f - s * (y * y + z * z);
  const float m02 = s * (x * z + w * y);
  const float m10 = s * (x * y + w * z);
  const float m11 = 1.0f - s * (x * x + z * z);
  const float m12 = s * (y * z - w * x);
  const float m20 = s * (x * z - w * y);
  const float m22 = 1.0f - s * (x * x + y * y);
  // m12 = -sin(ex); m10 = cos(ex) sin(ez), m11 = cos(ex) cos(ez);
  // m02 = sin(ey) cos(ex), m22 = cos(ey) cos(ex).
  const float cosX = std::sqrt(m10 * m10 + m11 * m11);
  float ex, ey, ez;
  // Near x = +/-90 both arguments of the y and z atan2 calls shrink towards zero and their ratio
  // is mostly rounding noise.
  if (cosX > 1e-4f) {
    ex = std::atan2(-m12, cosX);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: only y +/- z is defined; put it all in y.
    ex = m12 < 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
    // With z fixed at 0, m20 is -sin(ey) and m00 is cos(ey). Euler(90, 40, 10) therefore reads
    // back as about (90, 30, 0).
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  const float hx = ex * Mathf::Deg2Rad * 0.5f;
  const float hy = ey * Mathf::Deg2Rad * 0.5f;
  const float hz = ez * Mathf::Deg2Rad * 0.5f;
  const Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
  const Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
  const Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  const float mag = axis.magnitude();
  if (mag < 1e-6f) return identity();
  const float half = angle * Mathf::Deg2Rad * 0.5f;
  // Dividing by the length here normalises the axis: 90 degrees about (0, 0, 2) gives z = 2 *
  // 0.7071 / 2 = 0.7071.
  const float s = std::sin(half) / mag;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion detail::QuaternionFromAxes(Vector3 r, Vector3 u, Vector3 f) {
  // Matrix columns are r, u, f: m[row][col].
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // The trace equals 4w² - 1, so a positive one means |w| > 0.5. Otherwise the largest diagonal
  // element picks the largest of x, y and z, which keeps the divisor s, four times the chosen
  // component, well away from zero. A half turn about x has diagonal (1, -1, -1), so s = 4 and x =
  // 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return Quaternion::Normalize(q);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
  const Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  const Vector3 r = Vector3::Cross(upwards, f).normalized();
  // Parallel vectors have a zero cross product, so upwards cannot fix the roll.
  if (r == Vector3::zero()) return FromToRotation(Vector3::forward(), f);
  const Vector3 u = Vector3::Cross(f, r);
  return detail::QuaternionFromAxes(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
  const Vector3 from = fromDirection.normalized();
  const Vector3 to = toDirection.normalized();
  if (from == Vector3::zero() || to == Vector3::zero()) return identity();
  const float d = Vector3::Dot(from, to);
  if (d >= 1.0f - 1e-6f) return identity();
  // Here the cross product and 1 + d both approach zero, so the general formula below would have
  // no usable axis.
  if (d <= -1.0f + 1e-6f) {
    // Half turn about any axis perpendicular to from.
    Vector3 axis = Vector3::Cross(Vector3::right(), from);
    // The first cross product vanishes when from lies along right; up is then perpendicular to it.
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), from);
    axis = axis.normalized();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  const Vector3 c = Vector3::Cross(from, to);
  // The cross product has length sin(angle) and w is 1 + cos(angle), which normalise to the
  // half-angle form. Turning x onto y gives (0, 0, 1, 1), a 90 degree turn about z.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(Quaternion q) {
  const float n = Dot(q, q);
  const float inv = n > 0.0f ? 1.0f / n : 0.0f;
  return {-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float cosTheta = Dot(a, b);
  // q and -q are the same rotation, so flipping b selects the shorter arc.
  if (cosTheta < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // Nearly equal inputs would make the division by sinTheta unstable, so they are blended
  // linearly.
  if (cosTheta > 1.0f - kEpsilon) {
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
  }
  const float theta = std::acos(cosTheta);
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q alike, and the cap keeps rounding from pushing acos out of
  // its domain. Differences below about 0.16 degrees report as 0.
  const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
  return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
  const float mag = std::sqrt(Dot(q, q));
  if (mag < Mathf::Epsilon) return identity();
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

}  // namespace engine
