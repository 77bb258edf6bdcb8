#pragma once

#include <cstdint>

#include "engine/math/RandomState.h"

namespace engine {

// The engine's one shared random generator (main thread only). Seeded from
// the system at start; InitState(seed) makes every later draw reproducible.
// Callers that want a sequence of their own use a RandomState.
struct Random {
  static void InitState(int32_t seed) { shared().InitState(seed); }
  // A copy of the generator's state, and putting one back.
  static RandomState state() { return shared(); }
  static void SetState(const RandomState& s) { shared() = s; }

  // Integer in [minInclusive, maxExclusive); minInclusive when max <= min.
  static int32_t Range(int32_t minInclusive, int32_t maxExclusive) { return shared().Range(minInclusive, maxExclusive); }
  // Float in [min, max], both ends included.
  static float Range(float minInclusive, float maxInclusive) { return shared().Range(minInclusive, maxInclusive); }
  static float value() { return shared().value(); }
  static Vector2 insideUnitCircle() { return shared().insideUnitCircle(); }
  static Vector3 insideUnitSphere() { return shared().insideUnitSphere(); }
  static Vector3 onUnitSphere() { return shared().onUnitSphere(); }
  static Quaternion rotation() { return shared().rotation(); }

 private:
  static RandomState& shared();
};

}  // namespace engine
