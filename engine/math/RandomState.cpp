/*
 * Expands a seed into four state words and derives raw bits, integers, floats, points and
 * rotations from them. Every draw goes through NextUInt, so results depend on the order of calls
 * as well as on the seed. The shape methods sample through the float Range, which scales value().
 * They and the integer Range repeat rejected samples, so the number of draws per call varies.
 */
#include "engine/math/RandomState.h"

#include <cmath>

namespace engine {

namespace {

constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// splitmix64 step: expands the seed into well-mixed state words.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void RandomState::InitState(int32_t seed) {
  // Going through uint32_t stops sign extension: seed -1 enters as 0x00000000FFFFFFFF.
  uint64_t x = static_cast<uint32_t>(seed);
  const uint64_t a = SplitMix(x);
  const uint64_t b = SplitMix(x);
  s_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
        static_cast<uint32_t>(b >> 32)};
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;  // the all-zero state never leaves zero
}

uint32_t RandomState::NextUInt() {
  const uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
  // Taken before s_[1] changes; the xor steps feed each other, so reordering them changes the
  // sequence.
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int32_t RandomState::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Subtracting in 64 bits avoids signed overflow; the widest range gives 4294967295, which still
  // fits.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Reject the top partial block so every value is equally likely.
  const uint32_t limit = static_cast<uint32_t>(-span) % span;  // 2^32 mod span
  // With span 100 the limit is 96: draws 0 to 95 are repeated, and the 4294967200 values left
  // divide evenly by 100.
  uint32_t r = NextUInt();
  while (r < limit) r = NextUInt();
  return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + r % span);
}

float RandomState::value() {
  // 24 random bits over 2^24 - 1 steps: exact in float, 0 and 1 included.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomState::Range(float minInclusive, float maxInclusive) {
  const float t = value();
  const float r = minInclusive + (maxInclusive - minInclusive) * t;
  const float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
  const float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
  // Rounding can carry r just past an end, hence the clamp.
  return r < lo ? lo : (r > hi ? hi : r);
}

Vector2 RandomState::insideUnitCircle() {
  for (;;) {
    const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Dropping the square's corners keeps the density even; about 79% of tries pass.
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 RandomState::insideUnitSphere() {
  for (;;) {
    const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 RandomState::onUnitSphere() {
  for (;;) {
    const Vector3 p = insideUnitSphere();
    const float sq = p.sqrMagnitude();
    // Points within 0.01 of the centre are redrawn, since dividing by a tiny length magnifies
    // rounding error.
    if (sq > 1e-4f) return p / std::sqrt(sq);
  }
}

Quaternion RandomState::rotation() {
  // A uniform point on the unit 3-sphere is a uniform rotation.
  for (;;) {
    const Quaternion q(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    const float sq = Quaternion::Dot(q, q);
    // Points outside the 4D ball would favour the cube's corners once normalised; about 31% of
    // tries pass.
    if (sq <= 1.0f && sq > 1e-4f) {
      const float inv = 1.0f / std::sqrt(sq);
      return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
    }
  }
}

}  // namespace engine
