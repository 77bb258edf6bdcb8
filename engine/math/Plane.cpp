/*
 * Builds planes from a normal or three points and intersects rays with them.
 */
#include "engine/math/Plane.h"

#include "engine/math/Mathf.h"

namespace engine {

// The distance uses the member normal, already normalised, so normal must stay declared before
// distance.
Plane::Plane(Vector3 inNormal, Vector3 inPoint) : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

Plane::Plane(Vector3 inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float vdot = Vector3::Dot(ray.direction(), normal);
  const float ndot = -Vector3::Dot(ray.origin, normal) - distance;
  // Tested before the division, since a parallel ray makes vdot zero.
  if (Mathf::Approximately(vdot, 0.0f)) {
    enter = 0.0f;
    return false;
  }
  enter = ndot / vdot;
  return enter > 0.0f;
}

}  // namespace engine
