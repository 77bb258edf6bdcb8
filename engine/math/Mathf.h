#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace engine {

// Single-precision scalar helpers. Everything is computed in float; IEEE
// infinities and NaN pass through as the hardware gives them.
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  static constexpr float Rad2Deg = 1.0f / Deg2Rad;
  // The smallest positive (denormal) float.
  static constexpr float Epsilon = 1.401298e-45f;
  static constexpr float MaxValue = std::numeric_limits<float>::max();

  // True when a and b differ by less than a millionth of the larger magnitude
  // (or by a few denormal steps near zero).
  static bool Approximately(float a, float b) {
    const float scale = Max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < Max(1e-6f * scale, Epsilon * 8.0f);
  }

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int32_t Clamp(int32_t value, int32_t min, int32_t max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value lies between a and b, as a fraction clamped to [0, 1]; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  // Lerp along the shorter way round the circle (degrees).
  static float LerpAngle(float a, float b, float t);
  static float MoveTowards(float current, float target, float maxDelta);
  static float SmoothStep(float from, float to, float t);
  // Critically damped spring towards target; currentVelocity is carried by the
  // caller between calls. The short form uses the frame's Time::deltaTime.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed, float deltaTime);
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                          float maxSpeed = Infinity);

  // t wrapped into [0, length).
  static float Repeat(float t, float length);
  // t bounced between 0 and length.
  static float PingPong(float t, float length);
  // Shortest signed difference target - current in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target);
  // 1 for zero and positive values, -1 for negative ones.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  // Rounds halves to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
  static float Round(float f) { return std::nearbyint(f); }
  // Integer forms saturate at the int range; NaN gives 0 (never undefined behaviour).
  static int32_t FloorToInt(float f) { return ToInt(std::floor(f)); }
  static int32_t CeilToInt(float f) { return ToInt(std::ceil(f)); }
  static int32_t RoundToInt(float f) { return ToInt(std::nearbyint(f)); }
  // Saturating conversion of an integral float value to int.
  static int32_t ToInt(float integral);

  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Exp(float f) { return std::exp(f); }
  static float Log(float f) { return std::log(f); }
  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Abs(float f) { return std::fabs(f); }
  static constexpr int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
  static constexpr int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
  // Any number of values: Mathf::Min({a, b, c}). An empty list gives 0.
  static float Min(std::initializer_list<float> values);
  static float Max(std::initializer_list<float> values);
  static int32_t Min(std::initializer_list<int32_t> values);
  static int32_t Max(std::initializer_list<int32_t> values);

  // Gradient noise over the plane, in [0, 1]; the same for the same inputs on
  // every platform. NaN for non-finite inputs.
  static float PerlinNoise(float x, float y);

  // True for 1, 2, 4, ...; false for zero and negative values.
  static constexpr bool IsPowerOfTwo(int32_t value) { return value > 0 && (value & (value - 1)) == 0; }
  // The smallest power of two >= value; 0 for values <= 0. Throws
  // std::out_of_range above 2^30 (no larger power of two fits an int).
  static int32_t NextPowerOfTwo(int32_t value);
  // The nearest power of two (ties go to the larger); 0 for values <= 0.
  static int32_t ClosestPowerOfTwo(int32_t value);
};

}  // namespace engine
