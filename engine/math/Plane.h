#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// Plane of the points p with Dot(normal, p) + distance == 0; normal is unit length.
struct Plane {
  Vector3 normal;
  float distance = 0.0f;

  constexpr Plane() = default;
  // Through inPoint, facing inNormal (normalised).
  Plane(Vector3 inNormal, Vector3 inPoint);
  // Facing inNormal (normalised), d from the origin along it.
  Plane(Vector3 inNormal, float d);
  // Through three points, normal by the left-hand rule Cross(b - a, c - a).
  Plane(Vector3 a, Vector3 b, Vector3 c);

  // Signed distance: positive on the side the normal points to.
  constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
  // True on the side the normal points to.
  constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
  constexpr Vector3 ClosestPointOnPlane(Vector3 point) const {
    return point - normal * GetDistanceToPoint(point);
  }
  // Where the ray meets the plane. enter is the distance along the ray; true
  // only when the ray meets the plane in front of its origin. A ray parallel
  // to the plane gives false and enter 0; a plane behind the origin gives
  // false and a negative enter.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
