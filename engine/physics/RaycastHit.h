#pragma once

#include "engine/Object.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Transform;

// Where a ray met a collider: the point and surface normal in world space
// and the distance along the ray.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  Ref<Collider> collider;
  // The collider's transform, or null when there is no collider.
  Transform* transform() const;
};

}  // namespace engine
