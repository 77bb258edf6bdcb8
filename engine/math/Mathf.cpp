/*
 * Implements the scalar helpers that are too long for the header: angle and range wrapping,
 * easing, saturating conversion, list minimum and maximum, gradient noise and power-of-two
 * rounding. Most functions depend only on their arguments; the short SmoothDamp also reads the
 * frame time, and the spring's velocity lives with the caller. The noise reads a permutation table
 * built at compile time, so it needs no setup call.
 */
#include "engine/math/Mathf.h"

#include <array>
#include <stdexcept>

#include "engine/Time.h"

namespace engine {

float Mathf::LerpAngle(float a, float b, float t) {
  // From 350 to 10 the raw difference -340 wraps to 20, so t = 0.5 gives 360. The result is not
  // wrapped back into one turn.
  float delta = Repeat(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself once it is in reach prevents overshoot and rounding drift. A
  // negative maxDelta never passes this test for finite input and moves current away from target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic 3t^2 - 2t^3 has zero slope at 0 and 1, so motion starts and stops gently; t = 0.25
  // becomes 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  // The lower bound keeps omega finite when smoothTime is zero or negative.
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Rational approximation of exp(-x), which stays between 0 and 1 for any non-negative time step.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance the spring sees limits its speed. The target is then shifted to match,
  // which is why the real one was saved first.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    // Output was just set to the target, so the velocity becomes 0; the deltaTime test avoids 0/0,
    // which would store NaN in the caller's velocity.
    currentVelocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
  }
  return output;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime);
}

float Mathf::Repeat(float t, float length) {
  // Floor, unlike truncation, wraps negatives upward: t = -1 with length 3 gives -1 + 3 = 2. Clamp
  // catches results rounded just outside the range.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  // One full bounce takes twice the length: t = 5 with length 2 wraps to 1, and 2 - |1 - 2| = 1.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

int32_t Mathf::ToInt(float integral) {
  // NaN fails both range comparisons below, so without this line it would reach the cast, where
  // its conversion is undefined.
  if (std::isnan(integral)) return 0;
  // 2^31 is exactly representable; every float below it converts exactly.
  if (integral >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (integral <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(integral);
}

namespace {

// Folds a list with pick (Min or Max); an empty list gives 0.
template <typename T, typename Pick>
T Fold(std::initializer_list<T> values, Pick pick) {
  if (values.size() == 0) return T{};
  // Seeding with the first element, not 0, keeps the minimum of an all-positive list correct.
  T m = *values.begin();
  for (T v : values) m = pick(m, v);
  return m;
}

}  // namespace

float Mathf::Min(std::initializer_list<float> values) { return Fold(values, [](float a, float b) { return Min(a, b); }); }
float Mathf::Max(std::initializer_list<float> values) { return Fold(values, [](float a, float b) { return Max(a, b); }); }
int32_t Mathf::Min(std::initializer_list<int32_t> values) {
  return Fold(values, [](int32_t a, int32_t b) { return Min(a, b); });
}
int32_t Mathf::Max(std::initializer_list<int32_t> values) {
  return Fold(values, [](int32_t a, int32_t b) { return Max(a, b); });
}

namespace {

// A fixed permutation of 0..255, shuffled at compile time from a constant
// seed, doubled so lookups need no wrap.
constexpr std::array<uint8_t, 512> MakePermutation() {
  std::array<uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
  // The xorshift steps below would stay at zero forever from a zero seed. Changing the seed
  // changes the noise everywhere.
  uint32_t s = 0x6A09E667u;
  for (int i = 255; i > 0; --i) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Fisher-Yates step: j lies in 0..i, so entries are only swapped and the table remains a
    // permutation.
    const int j = static_cast<int>(s % static_cast<uint32_t>(i + 1));
    const uint8_t tmp = p[i];
    p[i] = p[j];
    p[j] = tmp;
  }
  std::array<uint8_t, 512> doubled{};
  for (int i = 0; i < 512; ++i) doubled[i] = p[i & 255];
  return doubled;
}

constexpr std::array<uint8_t, 512> kPerm = MakePermutation();

// Quintic 6t^5 - 15t^4 + 10t^3, whose first and second derivatives vanish at 0 and 1, so
// neighbouring cells join without visible creases.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of one of eight lattice gradients with the offset (x, y).
float Grad(uint8_t hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

// Lattice cell index (mod 256) of a floored coordinate, safe for any finite value.
int Cell(float floored) { return static_cast<int>(std::fmod(floored, 256.0f)) & 255; }

}  // namespace

float Mathf::PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return std::numeric_limits<float>::quiet_NaN();
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int xi = Cell(fx);
  const int yi = Cell(fy);
  const float xf = x - fx;
  const float yf = y - fy;
  const float u = Fade(xf);
  const float v = Fade(yf);
  // Hashes the four cell corners. The largest index is 255 + 255 + 1 = 511, the last entry of the
  // doubled table.
  const uint8_t aa = kPerm[kPerm[xi] + yi];
  const uint8_t ab = kPerm[kPerm[xi] + yi + 1];
  const uint8_t ba = kPerm[kPerm[xi + 1] + yi];
  const uint8_t bb = kPerm[kPerm[xi + 1] + yi + 1];
  const float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1.0f, yf), u);
  const float x2 = LerpUnclamped(Grad(ab, xf, yf - 1.0f), Grad(bb, xf - 1.0f, yf - 1.0f), u);
  const float n = LerpUnclamped(x1, x2, v);  // within [-1, 1]
  // Maps [-1, 1] to [0, 1], with the clamp absorbing rounding. At integer coordinates the corner's
  // offset is zero, so the result there is exactly 0.5.
  return Clamp01((n + 1.0f) * 0.5f);
}

int32_t Mathf::NextPowerOfTwo(int32_t value) {
  if (value <= 0) return 0;
  if (value > (1 << 30)) throw std::out_of_range("NextPowerOfTwo: no int power of two is that large");
  // Subtracting 1 first keeps exact powers unchanged. The shifts then fill every bit below the
  // highest: 5 becomes 4 (100b), then 7 (111b), and adding 1 gives 8.
  uint32_t v = static_cast<uint32_t>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int32_t>(v + 1u);
}

int32_t Mathf::ClosestPowerOfTwo(int32_t value) {
  if (value <= 0) return 0;
  if (value > (1 << 30)) return 1 << 30;
  const int32_t next = NextPowerOfTwo(value);
  const int32_t prev = next >> 1;
  // The strict comparison sends ties upward: 6 is 2 away from both 4 and 8 and gives 8.
  return (value - prev < next - value) ? prev : next;
}

}  // namespace engine
