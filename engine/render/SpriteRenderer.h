#pragma once

#include <boost/describe/enum.hpp>

#include "engine/TypeCode.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

// How a sprite fills its renderer: at its own size, or stretched (Sliced)
// or repeated (Tiled) over `size`.
enum class SpriteDrawMode { Simple, Sliced, Tiled };
BOOST_DESCRIBE_ENUM(SpriteDrawMode, Simple, Sliced, Tiled)

// Shows a sprite tinted by `color`, optionally mirrored. Bounds are the
// sprite's in Simple mode, otherwise `size` (world units) around the
// sprite's pivot.
class SpriteRenderer : public Renderer {
 public:
  const Ref<Sprite>& sprite() const { return sprite_; }
  void SetSprite(Ref<Sprite> s) { sprite_ = std::move(s); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool on) { flipX_ = on; }
  SpriteDrawMode drawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
  Vector2 size() const { return size_; }
  void SetSize(Vector2 s) { size_ = s; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool on) { flipY_ = on; }
  Bounds localBounds() const override;

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_{1.0f, 1.0f};

  BOOST_DESCRIBE_CLASS(SpriteRenderer, (Renderer), (), (),
                       (sprite_, color_, flipX_, flipY_, drawMode_, size_))
};

}  // namespace engine

ENGINE_TYPE_EXTERN(engine::SpriteRenderer);
