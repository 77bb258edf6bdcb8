#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Half-line from origin along a unit direction.
struct Ray {
  Vector3 origin;

  constexpr Ray() = default;
  // The direction is normalised.
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction_(direction_.normalized()) {}

  constexpr Vector3 direction() const { return direction_; }
  void SetDirection(Vector3 value) { direction_ = value.normalized(); }

  // The point at distance along the ray.
  constexpr Vector3 GetPoint(float distance) const { return origin + direction_ * distance; }

 private:
  Vector3 direction_{0.0f, 0.0f, 1.0f};
};

}  // namespace engine
