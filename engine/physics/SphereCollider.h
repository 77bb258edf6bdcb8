#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere around a point of the object's own space; the radius grows with
// the largest axis of the object's world scale.
class SphereCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c) { center_ = c; }
  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  Bounds bounds() const override;

 protected:
  bool Intersect(const Ray& ray, float& t, Vector3& normal) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;

  BOOST_DESCRIBE_CLASS(SphereCollider, (Collider), (), (), (center_, radius_))
};

}  // namespace engine
