#pragma once

#include "engine/FiniteValue.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box in the object's own space: centre and size. A NaN or infinite
// centre or size is refused with an error line (a template's field gets the
// default).
class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c) {
    if (AcceptFinite(*this, "center", c)) center_ = c;
  }
  Vector3 size() const { return size_; }
  void SetSize(Vector3 s) {
    if (AcceptFinite(*this, "size", s)) size_ = s;
  }
  Bounds bounds() const override { return WorldBoundsOfLocalBox(Bounds(center_, size_)); }
  void OnFieldsSet() override {
    KeepFinite(*this, "center", center_, Vector3{});
    KeepFinite(*this, "size", size_, Vector3{1.0f, 1.0f, 1.0f});
  }

 protected:
  bool Intersect(const Ray& ray, float& t, Vector3& normal) const override {
    return IntersectLocalBox(ray, Bounds(center_, size_), t, normal);
  }

 private:
  Vector3 center_;
  Vector3 size_{1.0f, 1.0f, 1.0f};

  BOOST_DESCRIBE_CLASS(BoxCollider, (Collider), (), (), (center_, size_))
};

}  // namespace engine
