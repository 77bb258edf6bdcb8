#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// Shows a sprite tinted by `color`, optionally mirrored; bounds are the sprite's.
class SpriteRenderer : public Renderer {
 public:
  const Ref<Sprite>& sprite() const { return sprite_; }
  void SetSprite(Ref<Sprite> s) { sprite_ = std::move(s); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }
  Bounds localBounds() const override;

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;

  BOOST_DESCRIBE_CLASS(SpriteRenderer, (Renderer), (), (), (sprite_, color_, flipX_, flipY_))
};

}  // namespace engine
