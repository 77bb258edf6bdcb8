#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// 4x4 float matrix, column-major: mRC is row R, column C; columns are stored
// one after another. Points are column vectors (M * p).
struct Matrix4x4 {
  float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
  float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
  float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
  float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
      : m00(column0.x), m10(column0.y), m20(column0.z), m30(column0.w),
        m01(column1.x), m11(column1.y), m21(column1.z), m31(column1.w),
        m02(column2.x), m12(column2.y), m22(column2.z), m32(column2.w),
        m03(column3.x), m13(column3.y), m23(column3.z), m33(column3.w) {}

  static constexpr Matrix4x4 zero() { return {}; }
  static constexpr Matrix4x4 identity() {
    return {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
  }

  // Element by (row, column), each 0..3, or by column-major index 0..15
  // (row + column * 4); throws std::out_of_range otherwise.
  float operator()(int32_t row, int32_t column) const;
  float& operator()(int32_t row, int32_t column);
  float operator[](int32_t index) const;
  float& operator[](int32_t index);

  // Columns and rows 0..3; throw std::out_of_range otherwise.
  Vector4 GetColumn(int32_t index) const;
  void SetColumn(int32_t index, Vector4 column);
  Vector4 GetRow(int32_t index) const;

  // The inverse; the zero matrix when this one is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  // Scale of the upper 3x3 part (column lengths; x negative when the matrix mirrors).
  Vector3 lossyScale() const;
  // Rotation of the upper 3x3 part with the scale taken out.
  Quaternion rotation() const;

  // Full projective transform of a point (divides by w).
  Vector3 MultiplyPoint(Vector3 point) const;
  // Affine transform of a point (ignores the bottom row).
  Vector3 MultiplyPoint3x4(Vector3 point) const;
  // Transform of a direction (upper 3x3 part only).
  Vector3 MultiplyVector(Vector3 vector) const;

  // Translation, then rotation, then scale applied to a point in that order
  // reversed: M = T * R * S.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  static Matrix4x4 Translate(Vector3 vector);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 vector);
  // Right-handed perspective projection to clip space (-1..1 depth), fov in
  // degrees, vertical.
  static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  friend Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs);
  friend Vector4 operator*(const Matrix4x4& lhs, Vector4 vector);
  // Equal when every column compares equal as a Vector4.
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
  friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

}  // namespace engine
