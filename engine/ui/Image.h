#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/TypeCode.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

// A sprite on a rectangle. Filled images show fillAmount (0..1, clamped) of
// the rectangle, cut along fillMethod from fillOrigin; the mesh holds the
// shown part. As a layout element its preferred size is the sprite's size
// in canvas units (sprite pixels x canvas reference pixels per unit /
// sprite pixels per unit); 0 without a sprite.
class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod : int32_t {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4
  };

  Image() = default;

  Ref<Sprite> sprite() const { return sprite_; }
  void SetSprite(Ref<Sprite> s);
  // Shown instead of sprite while set (sprite-swap transitions).
  Ref<Sprite> overrideSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }
  void SetOverrideSprite(Ref<Sprite> s);
  Type type() const { return type_; }
  void SetType(Type t);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  int32_t fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int32_t origin);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on);

  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0.0f; }
  float minHeight() const override { return 0.0f; }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  float PixelsPerUnit() const;
  Ref<Sprite> sprite_;
  Ref<Sprite> overrideSprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  int32_t fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;

  BOOST_DESCRIBE_CLASS(Image, (Graphic), (), (),
                       (sprite_, type_, fillMethod_, fillAmount_, fillOrigin_, fillClockwise_,
                        preserveAspect_))
};

BOOST_DESCRIBE_ENUM(Image::Type, Simple, Sliced, Tiled, Filled)
BOOST_DESCRIBE_ENUM(Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

// A texture on a rectangle, showing the uvRect part of it (0..1 of the
// texture).
class RawImage : public Graphic {
 public:
  RawImage() = default;
  Ref<Texture> texture() const { return texture_; }
  void SetTexture(Ref<Texture> t);
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect r);

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Ref<Texture> texture_;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};

  BOOST_DESCRIBE_CLASS(RawImage, (Graphic), (), (), (texture_, uvRect_))
};

// Clips the objects below it to its rectangle: a pointer outside the
// rectangle hits nothing below. Mask uses its graphic as the shape
// (showMaskGraphic: whether that graphic is drawn too); RectMask2D clips
// to the rectangle, less its padding (left, bottom, right, top).
class Mask : public Behaviour, public ICanvasRaycastFilter {
 public:
  Mask() = default;
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }
  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

 private:
  bool showMaskGraphic_ = true;
  BOOST_DESCRIBE_CLASS(Mask, (Behaviour), (), (), (showMaskGraphic_))
};

class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
 public:
  RectMask2D() = default;
  Vector4 padding() const { return padding_; }
  void SetPadding(Vector4 p) { padding_ = p; }
  // The clip rectangle in this object's local space.
  Rect clipRect() const;
  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

 private:
  Vector4 padding_{};
  BOOST_DESCRIBE_CLASS(RectMask2D, (Behaviour), (), (), (padding_))
};

}  // namespace engine

ENGINE_TYPE_EXTERN(engine::Image);
