/*
 * Clips the ray's range of distances against the box's x, y and z slabs in turn and reports where
 * the surviving range begins. The form without a distance runs the same test and drops the result.
 */
#include "engine/math/Bounds.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

bool Bounds::IntersectRay(const Ray& ray) const {
  float distance = 0.0f;
  return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Slab test: intersect the ray's parameter range with each axis's slab.
  const Vector3 lo = min(), hi = max();
  const Vector3 o = ray.origin, d = ray.direction();
  // Starting at 0 rejects boxes behind the origin, whose tFar is negative, and gives distance 0
  // from inside.
  float tNear = 0.0f;
  float tFar = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float oa = o[axis], da = d[axis], loa = lo[axis], hia = hi[axis];
    // A ray parallel to the slab never crosses its faces, so only the origin's position decides,
    // and the divisions below are skipped.
    if (std::fabs(da) < 1e-12f) {
      if (oa < loa || oa > hia) {
        distance = 0.0f;
        return false;
      }
      continue;
    }
    float t1 = (loa - oa) / da;
    float t2 = (hia - oa) / da;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tNear) tNear = t1;
    if (t2 < tFar) tFar = t2;
    if (tNear > tFar) {
      distance = 0.0f;
      return false;
    }
  }
  distance = tNear;
  return true;
}

}  // namespace engine
