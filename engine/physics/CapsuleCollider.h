#pragma once

#include <cstdint>

#include "engine/FiniteValue.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule along one axis of the object's own space (direction 0 = x,
// 1 = y, 2 = z): total height end to end, and radius. The radius grows with
// the larger world scale of the two other axes; the height with its own.
// A NaN or infinite centre, radius or height is refused with an error line
// (a template's field gets the default).
class CapsuleCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c) {
    if (AcceptFinite(*this, "center", c)) center_ = c;
  }
  float radius() const { return radius_; }
  void SetRadius(float r) {
    if (AcceptFinite(*this, "radius", r)) radius_ = r;
  }
  float height() const { return height_; }
  void SetHeight(float h) {
    if (AcceptFinite(*this, "height", h)) height_ = h;
  }
  int32_t direction() const { return direction_; }
  // Values outside 0..2 are refused.
  void SetDirection(int32_t d) {
    if (d >= 0 && d <= 2) direction_ = d;
  }
  Bounds bounds() const override;
  void OnFieldsSet() override {
    KeepFinite(*this, "center", center_, Vector3{});
    KeepFinite(*this, "radius", radius_, 0.5f);
    KeepFinite(*this, "height", height_, 2.0f);
  }

 protected:
  bool Intersect(const Ray& ray, float& t, Vector3& normal) const override;

 private:
  // The world segment between the centres of the two end spheres, and the radius.
  void WorldShape(Vector3& a, Vector3& b, float& r) const;
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int32_t direction_ = 1;

  BOOST_DESCRIBE_CLASS(CapsuleCollider, (Collider), (), (), (center_, radius_, height_, direction_))
};

}  // namespace engine
