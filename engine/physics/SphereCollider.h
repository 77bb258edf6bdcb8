#pragma once

#include "engine/FiniteValue.h"
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around a point of the object's own space; the radius grows with
// the largest axis of the object's world scale. A NaN or infinite centre or
// radius is refused with an error line (a template's field gets the
// default).
class SphereCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c) {
    if (AcceptFinite(*this, "center", c)) center_ = c;
  }
  float radius() const { return radius_; }
  void SetRadius(float r) {
    if (AcceptFinite(*this, "radius", r)) radius_ = r;
  }
  Bounds bounds() const override;
  void OnFieldsSet() override {
    KeepFinite(*this, "center", center_, Vector3{});
    KeepFinite(*this, "radius", radius_, 0.5f);
  }

 protected:
  bool Intersect(const Ray& ray, float& t, Vector3& normal) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;

  BOOST_DESCRIBE_CLASS(SphereCollider, (Collider), (), (), (center_, radius_))
};

}  // namespace engine
