#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A seedable pseudo-random generator (xoshiro128**). Its output for a given
// seed is the same on every platform and standard library: only integer
// arithmetic, float division and square roots are used. Not for security.
class RandomState {
 public:
  // Seeded with 0.
  RandomState() : RandomState(0) {}
  explicit RandomState(int32_t seed) { InitState(seed); }

  void InitState(int32_t seed);

  // Next raw 32 bits.
  uint32_t NextUInt();
  // Integer in [minInclusive, maxExclusive); minInclusive when max <= min.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // Float in [min, max] (both ends reachable); also for max < min.
  float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1], both ends reachable.
  float value();
  // Uniform point in the unit disc / ball; uniform point on the unit sphere.
  Vector2 insideUnitCircle();
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  // Uniformly distributed rotation.
  Quaternion rotation();

  friend bool operator==(const RandomState&, const RandomState&) = default;

 private:
  std::array<uint32_t, 4> s_{};
};

}  // namespace engine
