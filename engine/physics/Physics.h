#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// Ray casts against every collider that takes part (enabled, on an active
// object of a loaded scene, on a layer of the mask). Main thread only.
class Physics {
 public:
  // Every layer but "Ignore Raycast" (2).
  static constexpr int32_t DefaultRaycastLayers = ~(1 << 2);
  static constexpr int32_t AllLayers = -1;

  // The nearest hit within maxDistance; ties go to the collider made first.
  static bool Raycast(const Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity(),
                      int32_t layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                      int32_t layerMask = DefaultRaycastLayers);
  // Every hit within maxDistance, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                            float maxDistance = std::numeric_limits<float>::infinity(),
                                            int32_t layerMask = DefaultRaycastLayers);
};

}  // namespace engine
