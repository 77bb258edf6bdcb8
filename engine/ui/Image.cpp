/*
 * Builds the quads for sprite and texture graphics and decides where masks let a pointer through.
 * Image setters record state and mark it dirty; the later rebuild starts from the rectangle, fits
 * it to the sprite's aspect if asked, then cuts it for linear fills. Preferred sizes come from the
 * shown sprite and the canvas's reference scale. The two masks take no part in mesh building and
 * act as raycast filters, which Graphic::Raycast consults on the way up.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/TypeRegistration.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(engine::Image, engine::Graphic, engine::ILayoutElement);
ENGINE_TYPE(engine::RawImage, engine::Graphic);
ENGINE_TYPE(engine::Mask, engine::Behaviour, engine::ICanvasRaycastFilter);
ENGINE_TYPE(engine::RectMask2D, engine::Behaviour, engine::ICanvasRaycastFilter);

namespace engine {

void Image::SetSprite(Ref<Sprite> s) {
  if (s == sprite_) return;
  sprite_ = std::move(s);
  // The sprite's size feeds preferredWidth and preferredHeight, so layout is marked as well as the
  // mesh; the fill and aspect setters below affect the mesh alone.
  SetAllDirty();
}
void Image::SetOverrideSprite(Ref<Sprite> s) {
  overrideSprite_ = std::move(s);
  SetAllDirty();
}
void Image::SetType(Type t) {
  type_ = t;
  SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
  fillMethod_ = m;
  SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
  const float a = std::clamp(amount, 0.0f, 1.0f);
  // Compared after clamping, so setting 1.5 on a full image changes nothing and queues no rebuild.
  if (a == fillAmount_) return;
  fillAmount_ = a;
  SetVerticesDirty();
}
void Image::SetFillOrigin(int32_t origin) {
  fillOrigin_ = origin;
  SetVerticesDirty();
}
void Image::SetFillClockwise(bool on) {
  fillClockwise_ = on;
  SetVerticesDirty();
}
void Image::SetPreserveAspect(bool on) {
  preserveAspect_ = on;
  SetVerticesDirty();
}

float Image::PixelsPerUnit() const {
  const Sprite* s = overrideSprite().get();
  const Canvas* c = canvas();
  // Without a canvas the reference is 100. A 200 px per unit sprite then gives 2, and the
  // preferred sizes divide by that.
  const float ref = c ? c->referencePixelsPerUnit() : 100.0f;
  return s ? s->pixelsPerUnit() / ref : 1.0f;
}

float Image::preferredWidth() const {
  const Sprite* s = overrideSprite().get();
  return s ? s->rect().width / PixelsPerUnit() : 0.0f;
}
float Image::preferredHeight() const {
  const Sprite* s = overrideSprite().get();
  return s ? s->rect().height / PixelsPerUnit() : 0.0f;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  // Both heights are divisors below, so a flat sprite or rectangle skips the fitting.
  if (preserveAspect_ && overrideSprite() && overrideSprite()->rect().height > 0.0f && r.height > 0.0f) {
    const float spriteRatio = overrideSprite()->rect().width / overrideSprite()->rect().height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rt->pivot();
    // A relatively wider sprite keeps the full width and loses height; otherwise the height is
    // kept. The pivot shares out the spare room: a square sprite in a 200 x 100 rectangle becomes
    // 100 wide, and pivot.x 0.5 moves x by 50.
    if (spriteRatio > rectRatio) {
      const float h = r.width / spriteRatio;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    } else {
      const float w = r.height * spriteRatio;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    }
  }
  // Applies to radial fills too: at zero no quad is added.
  if (type_ == Type::Filled && fillAmount_ <= 0.0f) return;
  // Linear fills cut the rectangle; radial fills keep the rectangle and
  // carry the amount (the arc is not modelled).
  if (type_ == Type::Filled &&
      (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical)) {
    const bool horizontal = fillMethod_ == FillMethod::Horizontal;
    const bool fromEnd = fillOrigin_ == 1;
    if (horizontal) {
      const float w = r.width * fillAmount_;
      // The start moves before the width shrinks, because xMax depends on the width. With x from
      // -100 to 100 and amount 0.25, w is 50 and x becomes 50.
      if (fromEnd) r.x = r.xMax() - w;
      r.width = w;
    } else {
      const float h = r.height * fillAmount_;
      if (fromEnd) r.y = r.yMax() - h;
      r.height = h;
    }
  }
  vh.AddQuad({r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0},
             {r.xMax(), r.yMin(), 0}, color());
}

void RawImage::SetTexture(Ref<Texture> t) {
  texture_ = std::move(t);
  SetVerticesDirty();
}
void RawImage::SetUvRect(Rect r) {
  uvRect_ = r;
  SetVerticesDirty();
}
void RawImage::OnPopulateMesh(VertexHelper& vh) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const auto c = rt->GetLocalCorners();
  // Triangle indices are relative to the vertices already present, so the quad stays correct when
  // appended to a non-empty mesh.
  const int32_t i = vh.currentVertCount();
  const Rect uv = uvRect_;
  vh.AddVert({c[0], color(), {uv.xMin(), uv.yMin()}});
  vh.AddVert({c[1], color(), {uv.xMin(), uv.yMax()}});
  vh.AddVert({c[2], color(), {uv.xMax(), uv.yMax()}});
  vh.AddVert({c[3], color(), {uv.xMax(), uv.yMin()}});
  // The two triangles share the diagonal between corners 0 and 2.
  vh.AddTriangle(i, i + 1, i + 2);
  vh.AddTriangle(i + 2, i + 3, i);
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
  const RectTransform* rt = RectTransform::Of(transform());
  // Without a RectTransform there is nothing to clip to, so the point is accepted.
  return !rt || RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera);
}

Rect RectMask2D::clipRect() const {
  const RectTransform* rt = RectTransform::Of(transform());
  Rect r = rt ? rt->rect() : Rect{};
  // Padding moves each side inwards: x from -50 to 50 with left 10 and right 20 becomes -40 to 30.
  // Negative padding widens the area.
  return Rect::MinMaxRect(r.xMin() + padding_.x, r.yMin() + padding_.y, r.xMax() - padding_.z,
                          r.yMax() - padding_.w);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
  const RectTransform* rt = RectTransform::Of(transform());
  if (!rt) return true;
  Vector2 local;
  // A point that cannot be mapped onto the rectangle counts as refused. The mapping is needed
  // because clipRect is in local space.
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local))
    return false;
  const Rect r = clipRect();
  // All four edges count as inside.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine

ENGINE_TYPE_INSTANTIATE(engine::Image);
