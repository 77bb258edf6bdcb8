#pragma once

#include "engine/DataAsset.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture2D;

// A rectangle of a texture shown as a flat image. The pivot is in pixels
// from the rectangle's lower-left corner; world size = pixels / pixelsPerUnit.
class Sprite : public DataAsset {
 public:
  // Throws std::invalid_argument for a rectangle without area or a
  // pixelsPerUnit not above 0. pivot is normalised (0..1 of the rectangle).
  static Ref<Sprite> Create(Ref<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                            float pixelsPerUnit = 100.0f);

  const Ref<Texture2D>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Local bounds: the rectangle in world units around the pivot, flat in z.
  Bounds bounds() const;

  Sprite() = default;

 private:
  Ref<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
