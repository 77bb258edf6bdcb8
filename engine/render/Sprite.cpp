/*
 * Turns a texture rectangle into a sprite whose pivot is stored in pixels, from which the local
 * box is derived.
 */
#include "engine/render/Sprite.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/Texture.h"

namespace engine {

Ref<Sprite> Sprite::Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
  // The negated tests also reject NaN, which fails every ordering comparison.
  if (!(rect.width > 0.0f) || !(rect.height > 0.0f) || !std::isfinite(rect.width) || !std::isfinite(rect.height))
    throw std::invalid_argument("a sprite needs a rectangle with an area");
  if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit))
    throw std::invalid_argument("a sprite needs pixelsPerUnit above 0");
  Ref<Sprite> s = CreateInstance<Sprite>();
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = Vector2(pivot.x * rect.width, pivot.y * rect.height);
  s->pixelsPerUnit_ = pixelsPerUnit;
  if (s->texture_) s->SetName(s->texture_->name());
  return s;
}

Bounds Sprite::bounds() const {
  const Vector3 size(rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_, 0.0f);
  const Vector3 lowerLeft(-pivot_.x / pixelsPerUnit_, -pivot_.y / pixelsPerUnit_, 0.0f);
  // A 200 x 100 rectangle with pivot (0, 0) at 100 pixels per unit gives size (2, 1) and centre
  // (1, 0.5).
  return Bounds(lowerLeft + size * 0.5f, size);
}

}  // namespace engine
