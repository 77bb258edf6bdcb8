// Ray tests and bounds of the round and mesh colliders.
#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

namespace {

// Nearest t >= 0 where the ray enters the sphere; false when it misses,
// starts inside, or anything in the sum is NaN (each test is written so
// that NaN fails it).
bool RaySphere(const Ray& ray, Vector3 c, float r, float& t) {
  // Solves t*t + 2*b*t + cc = 0, which holds only for a direction of unit length. From the origin
  // along z to a sphere at z = 10 with r = 2: b = -10, cc = 96, disc = 4, so t0 = 10 - 2 = 8.
  const Vector3 oc = ray.origin - c;
  const float b = Vector3::Dot(oc, ray.direction());
  const float cc = oc.sqrMagnitude() - r * r;
  if (!(cc > 0.0f)) return false;  // inside
  const float disc = b * b - cc;
  if (!(disc >= 0.0f)) return false;
  const float t0 = -b - std::sqrt(disc);
  // Negative when the sphere lies behind the origin. t is written only after this last test.
  if (!(t0 >= 0.0f)) return false;
  t = t0;
  return true;
}

// Drops the sign, so a mirrored object does not get negative sizes.
Vector3 AbsScale(const Transform& tr) {
  const Vector3 s = tr.lossyScale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

}  // namespace

Bounds MeshCollider::bounds() const {
  // Without a mesh, a default Bounds is passed on, while Intersect reports no hit.
  return WorldBoundsOfLocalBox(sharedMesh_ ? sharedMesh_->bounds() : Bounds());
}

bool MeshCollider::Intersect(const Ray& ray, float& t, Vector3& normal) const {
  return sharedMesh_ && IntersectLocalBox(ray, sharedMesh_->bounds(), t, normal);
}

Bounds SphereCollider::bounds() const {
  const Vector3 s = AbsScale(transform());
  const float r = radius_ * std::max({s.x, s.y, s.z});
  return Bounds(transform().TransformPoint(center_), Vector3(2 * r, 2 * r, 2 * r));
}

bool SphereCollider::Intersect(const Ray& ray, float& t, Vector3& normal) const {
  const Vector3 s = AbsScale(transform());
  const float r = std::fabs(radius_) * std::max({s.x, s.y, s.z});
  const Vector3 c = transform().TransformPoint(center_);
  if (!RaySphere(ray, c, r, t)) return false;
  normal = (ray.GetPoint(t) - c).normalized();
  return true;
}

void CapsuleCollider::WorldShape(Vector3& a, Vector3& b, float& r) const {
  const Vector3 s = AbsScale(transform());
  const float axisScale[3] = {s.x, s.y, s.z};
  // The two axes other than direction_, which must be 0, 1 or 2 to index axisScale.
  const float across = std::max(axisScale[(direction_ + 1) % 3], axisScale[(direction_ + 2) % 3]);
  r = std::fabs(radius_) * across;
  // Never less than r, so a capsule shorter than it is wide becomes a sphere with a equal to b.
  // With height 2 and radius 0.5, half is 1 and the ends lie 0.5 from the centre.
  const float half = std::max(std::fabs(height_) * 0.5f * axisScale[direction_], r);
  Vector3 axis;
  (direction_ == 0 ? axis.x : direction_ == 1 ? axis.y : axis.z) = 1.0f;
  const Vector3 c = transform().TransformPoint(center_);
  // Normalized because half already includes the scale along the axis.
  const Vector3 worldAxis = transform().localToWorldMatrix().MultiplyVector(axis).normalized();
  a = c - worldAxis * (half - r);
  b = c + worldAxis * (half - r);
}

Bounds CapsuleCollider::bounds() const {
  Vector3 a, b;
  float r = 0.0f;
  WorldShape(a, b, r);
  Bounds out(a, Vector3(2 * r, 2 * r, 2 * r));
  out.Encapsulate(Bounds(b, Vector3(2 * r, 2 * r, 2 * r)));
  return out;
}

bool CapsuleCollider::Intersect(const Ray& ray, float& t, Vector3& normal) const {
  Vector3 a, b;
  float r = 0.0f;
  WorldShape(a, b, r);
  const Vector3 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  // Inside: the closest point of the segment to the origin is within r.
  {
    // u is the place along the segment, 0 at a and 1 at b. A segment of no length would divide by
    // zero, so it uses a.
    const float u = len2 > 0.0f ? std::clamp(Vector3::Dot(ray.origin - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    if ((ray.origin - (a + ab * u)).sqrMagnitude() <= r * r) return false;
  }
  float best = INFINITY;
  Vector3 bestNormal;
  // The side: an infinite cylinder around the segment, kept between the ends.
  if (len2 > 0.0f) {
    const Vector3 axis = ab * (1.0f / std::sqrt(len2));
    // Removing the part along the axis from direction and origin leaves a ray against a circle of
    // radius r.
    const Vector3 d = ray.direction() - axis * Vector3::Dot(ray.direction(), axis);
    const Vector3 o = (ray.origin - a) - axis * Vector3::Dot(ray.origin - a, axis);
    const float qa = d.sqrMagnitude(), qb = 2 * Vector3::Dot(o, d), qc = o.sqrMagnitude() - r * r;
    const float disc = qb * qb - 4 * qa * qc;
    // A ray parallel to the axis has qa near 0 and can only meet the end spheres.
    if (qa > 1e-12f && disc >= 0.0f) {
      const float t0 = (-qb - std::sqrt(disc)) / (2 * qa);
      const float along = Vector3::Dot(ray.GetPoint(t0) - a, axis);
      // The sign of along is tested first, as squaring would lose it.
      if (t0 >= 0.0f && along >= 0.0f && along * along <= len2) {
        best = t0;
        bestNormal = (ray.GetPoint(t0) - (a + axis * along)).normalized();
      }
    }
  }
  // The two end spheres.
  for (const Vector3& c : {a, b}) {
    float ts = 0.0f;
    // The nearer of side and ends wins.
    if (RaySphere(ray, c, r, ts) && ts < best) {
      best = ts;
      bestNormal = (ray.GetPoint(ts) - c).normalized();
    }
  }
  // best is still infinite when no part was hit.
  if (!std::isfinite(best)) return false;
  t = best;
  normal = bestNormal;
  return true;
}

}  // namespace engine
