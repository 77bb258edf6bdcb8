/*
 * Stores a trail's points and computes boxes around them in world and local space.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/Transform.h"

namespace engine {

Vector3 TrailRenderer::GetPosition(int32_t index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<std::size_t>(index)];
}

void TrailRenderer::AddPosition(Vector3 p) {
  // Points offered while not emitting are dropped silently; those already stored stay.
  if (emitting_) positions_.push_back(p);
}

void TrailRenderer::AddPositions(const std::vector<Vector3>& points) {
  for (const Vector3& p : points) AddPosition(p);
}

Bounds TrailRenderer::bounds() const {
  if (positions_.empty()) return Bounds(transform().position(), Vector3());
  // Starts at the first point, as a box started elsewhere would enclose that place too.
  Bounds b(positions_.front(), Vector3());
  for (const Vector3& p : positions_) b.Encapsulate(p);
  return b;
}

Bounds TrailRenderer::localBounds() const {
  // Points are in world space: undo the object's transform for the local box.
  if (positions_.empty()) return {};
  const Transform& t = transform();
  Bounds b(t.InverseTransformPoint(positions_.front()), Vector3());
  // Each point is converted on its own; turning the finished world box instead could give a looser
  // one under rotation.
  for (const Vector3& p : positions_) b.Encapsulate(t.InverseTransformPoint(p));
  return b;
}

}  // namespace engine
