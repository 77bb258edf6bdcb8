#pragma once

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// A shape that ray casts can hit (pointer events on 3D objects, aiming).
// A collider takes part only while it is enabled, on an object active in
// the hierarchy of a loaded scene. A ray that starts inside a shape does
// not hit that shape; a ray with a NaN or infinite origin or without a
// direction hits nothing, and a shape whose test gives NaN is not hit.
// Main thread only.
class Collider : public Component {
 public:
  ~Collider() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on) { isTrigger_ = on; }
  // Enabled, on an active object in a loaded scene.
  bool participates() const;

  // World-space box around the shape.
  virtual Bounds bounds() const = 0;
  // This collider alone: the nearest hit within maxDistance, when it
  // participates. hit is written only on a hit.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  // Every collider in existence (the physics scene), in creation order.
  static const std::vector<Collider*>& all();

 protected:
  Collider();
  Collider(const Collider&) = delete;
  // The shape's own test: distance t >= 0 and the normal of the first hit.
  virtual bool Intersect(const Ray& ray, float& t, Vector3& normal) const = 0;
  // Shared by box-shaped colliders: a box in the object's own space.
  bool IntersectLocalBox(const Ray& ray, const Bounds& box, float& t, Vector3& normal) const;
  Bounds WorldBoundsOfLocalBox(const Bounds& box) const;

 private:
  bool enabled_ = true;
  bool isTrigger_ = false;

  BOOST_DESCRIBE_CLASS(Collider, (Component), (), (), (enabled_, isTrigger_))
};

}  // namespace engine
