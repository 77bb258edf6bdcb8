/*
 * Derives a renderer's local box from its sprite, draw mode and flips.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

Bounds SpriteRenderer::localBounds() const {
  if (!sprite_) return {};
  Bounds b = sprite_->bounds();
  if (drawMode_ != SpriteDrawMode::Simple) {
    const Rect r = sprite_->rect();
    const Vector2 pivot(sprite_->pivot().x / r.width, sprite_->pivot().y / r.height);
    b = Bounds(Vector3((0.5f - pivot.x) * size_.x, (0.5f - pivot.y) * size_.y, 0.0f), Vector3(size_.x, size_.y, 0.0f));
  }
  // Mirroring is about the pivot, at the local origin, so the centre changes sign and the size
  // stays.
  if (flipX_) b.center.x = -b.center.x;
  if (flipY_) b.center.y = -b.center.y;
  return b;
}

}  // namespace engine
