#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

// Rotation as a unit quaternion (x, y, z imaginary, w real). Euler angles are
// degrees, applied Z first, then X, then Y.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr float kEpsilon = 1e-6f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Component by index 0..3 (x, y, z, w); throws std::out_of_range otherwise.
  float operator[](int32_t index) const;
  float& operator[](int32_t index);

  // The rotation's Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  // Rotation by z degrees about z, then x about x, then y about y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  // Rotation by angle degrees about axis (identity for a zero axis).
  static Quaternion AngleAxis(float angle, Vector3 axis);
  // Rotation whose forward (z) axis points along forward and whose up (y)
  // axis lies in the plane of forward and upwards. Identity for a zero
  // forward; when upwards is parallel to forward, the shortest turn from z.
  static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
  // Shortest rotation that turns the direction fromDirection onto toDirection.
  static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
  static Quaternion Inverse(Quaternion rotation);
  // Spherical interpolation along the shorter arc; t clamped to [0, 1] or not.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear interpolation along the shorter arc.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  // Angle in degrees between two rotations (0 when they are equal).
  static float Angle(Quaternion a, Quaternion b);
  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Unit-length copy; identity for a (nearly) zero quaternion.
  static Quaternion Normalize(Quaternion q);

  // Composition: (a * b) rotates by b first, then by a.
  friend constexpr Quaternion operator*(Quaternion l, Quaternion r) {
    return {l.w * r.x + l.x * r.w + l.y * r.z - l.z * r.y, l.w * r.y + l.y * r.w + l.z * r.x - l.x * r.z,
            l.w * r.z + l.z * r.w + l.x * r.y - l.y * r.x, l.w * r.w - l.x * r.x - l.y * r.y - l.z * r.z};
  }
  // Rotates a point or direction.
  friend constexpr Vector3 operator*(Quaternion q, Vector3 p) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
  }
  constexpr Quaternion& operator*=(Quaternion r) { return *this = *this * r; }

  // Equal when the dot product exceeds 1 - 1e-6 (q and -q, the same
  // rotation, compare unequal; compare with Angle for that).
  friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - kEpsilon; }
  friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

namespace detail {
// The rotation whose axes are the orthonormal right, up and forward vectors.
Quaternion QuaternionFromAxes(Vector3 right, Vector3 up, Vector3 forward);
}  // namespace detail

}  // namespace engine
