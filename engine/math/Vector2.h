/*
 * Provides a small 2D float vector passed by value, with arithmetic that returns new vectors. The
 * constexpr operations are defined inline, while those needing square roots or exceptions are
 * declared here and defined elsewhere. Compound assignments reuse the binary operators, and the
 * clamped Lerp reuses the unclamped one. Equality is approximate, which affects any code that
 * compares or searches for vectors.
 */
#pragma once

#include <cstdint>

namespace engine {

// Two-component float vector (positions on screen and in UI, sizes, texture
// coordinates).
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  // Length limit for normalized(); operator== squares it to compare squared distances without a
  // root.
  static constexpr float kEpsilon = 1e-5f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  // Component by index 0..1; throws std::out_of_range otherwise.
  float operator[](int32_t index) const;
  // Returns a reference into this vector, so it is valid only as long as the vector lives.
  float& operator[](int32_t index);

  constexpr void Set(float newX, float newY) {
    x = newX;
    y = newY;
  }

  float magnitude() const;
  // Avoids the square root, so it suits comparing lengths; compare it against a squared limit.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // Unit vector in the same direction; zero when the magnitude is 1e-5 or less.
  Vector2 normalized() const;
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b);
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    // t = 2 becomes 1 and t = -1 becomes 0, so the result stays between a and b.
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return LerpUnclamped(a, b, t);
  }
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    // Values of t outside 0..1 extrapolate: from 0 to 10, t = 1.5 gives 15.
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
  // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
  static float Angle(Vector2 from, Vector2 to);
  static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
    // inNormal must have unit length for a true mirror image. For (1, -1) and normal (0, 1) the
    // dot product is -1, the factor 2 and the result (1, 1).
    const float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
  }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Min(Vector2 a, Vector2 b) {
    // Works per component, so the result may equal neither input: (1, 5) and (2, 4) give (1, 4).
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
  }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
  }
  static Vector2 ClampMagnitude(Vector2 vector, float maxLength);

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
  // There is no check for d = 0; IEEE division then yields infinities or NaN.
  friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
  constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  constexpr Vector2& operator*=(float d) { return *this = *this * d; }
  constexpr Vector2& operator/=(float d) { return *this = *this / d; }

  // Approximate equality: squared distance below 1e-10.
  friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }
  // Because equality has a tolerance it is not transitive: x values 0, 8e-6 and 1.6e-5 match their
  // neighbours, but the first and last differ. A NaN component makes vectors unequal, even to
  // themselves.
  friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
};

}  // namespace engine
