#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/math/TransformBounds.h"

namespace engine {

namespace {
// A ray with a finite origin and a unit direction; a zero direction (from a
// zero or NaN vector) points nowhere and hits nothing.
bool Usable(const Ray& ray) {
  const Vector3 o = ray.origin, d = ray.direction();
  return std::isfinite(o.x) && std::isfinite(o.y) && std::isfinite(o.z) && d.sqrMagnitude() > 0.5f;
}

// Never destroyed: colliders held by objects that outlive the statics (a
// template kept until the program exits) still leave it in their destructor.
std::vector<Collider*>& Registry() {
  static auto* all = new std::vector<Collider*>;
  return *all;
}
}  // namespace

Transform* RaycastHit::transform() const {
  Collider* c = collider.get();
  return c ? &c->transform() : nullptr;
}

Collider::Collider() { Registry().push_back(this); }

Collider::~Collider() { std::erase(Registry(), this); }

const std::vector<Collider*>& Collider::all() { return Registry(); }

bool Collider::participates() const {
  if (!enabled_ || !alive()) return false;
  const GameObject& g = gameObject();
  return g.activeInHierarchy() && g.scene().isLoaded();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (!participates() || !(maxDistance >= 0.0f) || !Usable(ray)) return false;
  float t = 0.0f;
  Vector3 normal;
  // A NaN distance (a shape or pose gone NaN) is no hit, so it never takes
  // a place in the nearest-first order.
  if (!Intersect(ray, t, normal) || !(t >= 0.0f && t <= maxDistance) || !std::isfinite(t)) return false;
  hit.point = ray.GetPoint(t);
  hit.normal = normal;
  hit.distance = t;
  hit.collider = Ref<Collider>(const_cast<Collider*>(this));
  return true;
}

bool Collider::IntersectLocalBox(const Ray& ray, const Bounds& box, float& t, Vector3& normal) const {
  const Matrix4x4 toLocal = transform().worldToLocalMatrix();
  // With the world direction of unit length, a step of s along the local
  // ray is a step of s world units: t is a world distance.
  const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
  const Vector3 d = toLocal.MultiplyVector(ray.direction());
  const Vector3 lo = box.min(), hi = box.max();
  const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
  const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
  float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
  int axis = -1;
  float side = 0.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(ds[i]) < 1e-12f) {
      if (os[i] < los[i] || os[i] > his[i]) return false;
      continue;
    }
    float a = (los[i] - os[i]) / ds[i], b = (his[i] - os[i]) / ds[i];
    float faceSide = -1.0f;  // entering through the low face
    if (a > b) {
      std::swap(a, b);
      faceSide = 1.0f;
    }
    if (a > enter) {
      enter = a;
      axis = i;
      side = faceSide;
    }
    leave = std::min(leave, b);
  }
  if (axis < 0 || enter > leave || enter < 0.0f) return false;  // no hit, or starting inside
  Vector3 n;
  (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = side;
  normal = transform().localToWorldMatrix().MultiplyVector(n).normalized();
  t = enter;
  return true;
}

Bounds Collider::WorldBoundsOfLocalBox(const Bounds& box) const {
  return TransformBounds(transform().localToWorldMatrix(), box);
}

}  // namespace engine
