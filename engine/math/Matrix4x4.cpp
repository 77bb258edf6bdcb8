/*
 * Implements 4x4 float matrices that multiply column vectors, with the basis axes in the first
 * three columns and the translation in the fourth. A table of member pointers in column-major
 * order links the named fields to numeric indices, and element access, array conversion and
 * inversion all go through it. Inverse and determinant share one adjugate routine. TRS composes
 * position, rotation and scale, while rotation and lossyScale recover the latter two from the
 * columns.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Fields in column-major order.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};

// Row 1, column 2 gives 1 + 2 * 4 = 9, the slot of m12 in the table. Checking row and column
// separately matters: row 5, column 0 would otherwise silently address m11.
int32_t CheckedIndex(int32_t row, int32_t column) {
  if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("Matrix4x4 row and column must be 0..3");
  return row + column * 4;
}

int32_t CheckedIndex(int32_t index) {
  if (index < 0 || index > 15) throw std::out_of_range("Matrix4x4 index must be 0..15");
  return index;
}

}  // namespace

// Going through member pointers keeps indexed access well defined, as the fields are separate
// members and not an array.
float Matrix4x4::operator()(int32_t row, int32_t column) const { return this->*kElements[CheckedIndex(row, column)]; }
float& Matrix4x4::operator()(int32_t row, int32_t column) { return this->*kElements[CheckedIndex(row, column)]; }
float Matrix4x4::operator[](int32_t index) const { return this->*kElements[CheckedIndex(index)]; }
float& Matrix4x4::operator[](int32_t index) { return this->*kElements[CheckedIndex(index)]; }

Vector4 Matrix4x4::GetColumn(int32_t index) const {
  // Checked here as well, so that the error speaks of the column alone.
  if (index < 0 || index > 3) throw std::out_of_range("Matrix4x4 column must be 0..3");
  return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
}

void Matrix4x4::SetColumn(int32_t index, Vector4 column) {
  if (index < 0 || index > 3) throw std::out_of_range("Matrix4x4 column must be 0..3");
  (*this)(0, index) = column.x;
  (*this)(1, index) = column.y;
  (*this)(2, index) = column.z;
  (*this)(3, index) = column.w;
}

Vector4 Matrix4x4::GetRow(int32_t index) const {
  if (index < 0 || index > 3) throw std::out_of_range("Matrix4x4 row must be 0..3");
  return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
}

namespace {

// Adjugate of m (column-major) into inv; returns the determinant.
float Adjugate(const float m[16], float inv[16]) {
  // Each entry is a signed 3x3 cofactor written straight into its transposed place, so scaling by
  // 1/det gives the inverse with no further transpose. The input must not overlap the output,
  // because m is still read after inv entries are written.
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // Expands along the first column, m[0] to m[3], reusing the matching cofactors from the first
  // row of the adjugate.
  return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

// Inverse through the adjugate; false for a singular matrix.
bool Invert(const float m[16], float out[16]) {
  float inv[16];
  const float det = Adjugate(m, inv);
  // The exact test against zero lets small scales through: 0.001 on each axis gives a determinant
  // of about 1e-9 and still inverts. On failure out is left unwritten, so callers must check the
  // result before reading it.
  if (det == 0.0f || !std::isfinite(det)) return false;
  const float invDet = 1.0f / det;
  for (int i = 0; i < 16; ++i) out[i] = inv[i] * invDet;
  return true;
}

void ToArray(const Matrix4x4& m, float out[16]) {
  for (int i = 0; i < 16; ++i) out[i] = m.*kElements[i];
}

// Uses the same table as ToArray, so a round trip restores every field.
Matrix4x4 FromArray(const float in[16]) {
  Matrix4x4 m;
  for (int i = 0; i < 16; ++i) m.*kElements[i] = in[i];
  return m;
}

}  // namespace

Matrix4x4 Matrix4x4::inverse() const {
  float m[16], out[16];
  ToArray(*this, m);
  // A matrix that cannot be inverted yields the zero matrix instead of an exception; callers that
  // care must test for it.
  if (!Invert(m, out)) return zero();
  return FromArray(out);
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t(c, r) = (*this)(r, c);
  return t;
}

float Matrix4x4::determinant() const {
  float m[16], adj[16];
  ToArray(*this, m);
  // The adjugate is only scratch space here. Sharing the routine means this value is the one
  // inverse() tests.
  return Adjugate(m, adj);
}

namespace {

// Determinant of the upper-left block, without translation. lossyScale uses only its sign, which
// is negative when the axes are mirrored.
float Determinant3x3(const Matrix4x4& m) {
  return m.m00 * (m.m11 * m.m22 - m.m12 * m.m21) - m.m01 * (m.m10 * m.m22 - m.m12 * m.m20) +
         m.m02 * (m.m10 * m.m21 - m.m11 * m.m20);
}

}  // namespace

Vector3 Matrix4x4::lossyScale() const {
  // Each column is the image of one unit axis, so its length is the scale along that axis. Lengths
  // lose their sign.
  Vector3 s{Vector3(m00, m10, m20).magnitude(), Vector3(m01, m11, m21).magnitude(),
            Vector3(m02, m12, m22).magnitude()};
  // A mirrored matrix gets its minus sign on x whichever axis was flipped: scale (1, -1, 1) is
  // reported as (-1, 1, 1). Two negative axes amount to a rotation, so (-1, -1, 1) is reported as
  // (1, 1, 1).
  if (Determinant3x3(*this) < 0.0f) s.x = -s.x;
  return s;
}

Quaternion Matrix4x4::rotation() const {
  const Vector3 s = lossyScale();
  // This check must precede the divisions below, which would blow up rounding errors or divide by
  // zero.
  if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f || std::fabs(s.z) < 1e-6f) {
    // A flattened matrix has no well-defined rotation: keep what the
    // remaining axes say.
    return Quaternion::LookRotation(Vector3(m02, m12, m22), Vector3(m01, m11, m21));
  }
  // Dividing by the signed s.x also turns a mirrored right axis back, so the axes passed on are
  // right for a rotation, which cannot express a reflection.
  const Vector3 r = Vector3(m00, m10, m20) / s.x;
  const Vector3 u = Vector3(m01, m11, m21) / s.y;
  const Vector3 f = Vector3(m02, m12, m22) / s.z;
  return detail::QuaternionFromAxes(r, u, f);
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  const float x = m00 * p.x + m01 * p.y + m02 * p.z + m03;
  const float y = m10 * p.x + m11 * p.y + m12 * p.z + m13;
  const float z = m20 * p.x + m21 * p.y + m22 * p.z + m23;
  // Perspective divide. With a bottom row of (0, 0, 0, 1) the divisor is 1 and nothing changes; a
  // point whose divisor is 0 gives infinite or NaN components, not an exception.
  const float w = 1.0f / (m30 * p.x + m31 * p.y + m32 * p.z + m33);
  return {x * w, y * w, z * w};
}

// Skips the bottom row and the divide, so it agrees with MultiplyPoint only for affine matrices
// such as those from TRS. A projection needs the full version.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
          m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out the fourth column, so translation does not affect directions, though scale does
// change their length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

// Builds the product translate * rotate * scale directly: each column is a scaled axis after
// rotation, and the position fills the last. With position (1, 2, 3), no rotation and scale 2, the
// point (1, 0, 0) lands on (3, 2, 3).
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion q, Vector3 scale) {
  const Vector3 right = q * Vector3(scale.x, 0.0f, 0.0f);
  const Vector3 up = q * Vector3(0.0f, scale.y, 0.0f);
  const Vector3 forward = q * Vector3(0.0f, 0.0f, scale.z);
  return {Vector4(right, 0.0f), Vector4(up, 0.0f), Vector4(forward, 0.0f), Vector4(position, 1.0f)};
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
Matrix4x4 Matrix4x4::Rotate(Quaternion q) { return TRS(Vector3::zero(), q, Vector3::one()); }
Matrix4x4 Matrix4x4::Scale(Vector3 v) { return TRS(Vector3::zero(), Quaternion::identity(), v); }

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  // The angle is in degrees and spans the vertical direction, since only the horizontal term is
  // divided by aspect.
  const float cotangent = 1.0f / std::tan(fov * Mathf::Deg2Rad * 0.5f);
  const float depth = zNear - zFar;
  Matrix4x4 m;
  m.m00 = cotangent / aspect;
  m.m11 = cotangent;
  // Maps the near plane to -1 and the far plane to 1 for a view looking down -z. With near 1 and
  // far 3 these terms are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
  m.m22 = (zFar + zNear) / depth;
  m.m23 = 2.0f * zFar * zNear / depth;
  // Puts -z into w, so the later divide shrinks distant points.
  m.m32 = -1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  // Starting from identity keeps w at 1, so no perspective divide is needed afterwards.
  Matrix4x4 m = identity();
  m.m00 = 2.0f / (right - left);
  m.m11 = 2.0f / (top - bottom);
  m.m22 = -2.0f / (zFar - zNear);
  // Shifts the box centre to the origin: with left 0 and right 4 the scale is 0.5 and the offset
  // -1, so x = 0 maps to -1 and x = 4 to 1.
  m.m03 = -(right + left) / (right - left);
  m.m13 = -(top + bottom) / (top - bottom);
  m.m23 = -(zFar + zNear) / (zFar - zNear);
  return m;
}

// With column vectors the right-hand matrix acts first, so swapping the operands generally changes
// the result.
Matrix4x4 operator*(const Matrix4x4& lhs, const Matrix4x4& rhs) {
  Matrix4x4 res;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      res(r, c) = lhs(r, 0) * rhs(0, c) + lhs(r, 1) * rhs(1, c) + lhs(r, 2) * rhs(2, c) + lhs(r, 3) * rhs(3, c);
    }
  }
  return res;
}

// Keeps the resulting w and does not divide by it, unlike MultiplyPoint.
Vector4 operator*(const Matrix4x4& m, Vector4 v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
          m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

// Compares whole columns through Vector4, so its comparison decides how strict matrix equality is.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int c = 0; c < 4; ++c)
    if (a.GetColumn(c) != b.GetColumn(c)) return false;
  return true;
}

}  // namespace engine
