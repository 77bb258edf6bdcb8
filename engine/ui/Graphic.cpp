/*
 * Keeps a graphic's mesh, colour and raycast answer in step with its rectangle, canvas and groups.
 * Setters and engine callbacks mark vertices or layout dirty; vertex marks queue the graphic with
 * CanvasUpdateRegistry, and Rebuild later refills the mesh through OnPopulateMesh. Layout marks go
 * to LayoutRebuilder instead. Both kinds of mark are ignored while the graphic is inactive, and
 * OnEnable makes up for that by marking everything.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(engine::Graphic, engine::Behaviour);

namespace engine {

Canvas* Graphic::canvas() const {
  return canvas_.Get([this] { return Canvas::Of(gameObject()); });
}
RectTransform* Graphic::rectTransform() const { return RectTransform::Of(transform()); }

void Graphic::SetColor(Color c) {
  if (color_ == c) return;
  color_ = c;
  SetVerticesDirty();
}

void Graphic::SetMaterial(Ref<Material> m) {
  material_ = std::move(m);
  SetVerticesDirty();
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  if (!isActiveAndEnabled()) return false;
  const RectTransform* rt = rectTransform();
  if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, eventCamera)) return false;
  // Filters from this object up to (and including) the root canvas's object.
  bool valid = true;
  gameObject().VisitAncestors(
      [&](const GameObject& o) {
        for (const Ref<Component>& c : o.GetAllComponents()) {
          // The interface is not a Component, so it is reached by a cross-cast; a null component
          // gives a null filter and is skipped.
          const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
          if (!filter) continue;
          if (const auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->isActiveAndEnabled())
            continue;
          if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) {
            valid = false;
            return true;
          }
        }
        return false;
      },
      false);
  return valid && CanvasGroup::GroupsAllowRaycasts(gameObject());
}

void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
}

void Graphic::SetVerticesDirty() {
  if (!isActiveAndEnabled()) return;
  verticesDirty_ = true;
  CanvasUpdateRegistry::RegisterGraphicRebuild(*this);
}

void Graphic::SetLayoutDirty() {
  if (!isActiveAndEnabled()) return;
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void Graphic::Rebuild() {
  // Cleared first because OnPopulateMesh implementations may append or return early; an early
  // return then leaves an empty mesh, not the previous one.
  mesh_.Clear();
  OnPopulateMesh(mesh_);
  verticesDirty_ = false;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const auto c = rt->GetLocalCorners();
  vh.AddQuad(c[0], c[1], c[2], c[3], color_);
}

void Graphic::CrossFadeColor(Color target, float /*duration*/, bool /*ignoreTimeScale*/, bool useAlpha) {
  // Without useAlpha the current tint alpha survives. The mesh carries color_ but not the tint, so
  // fades need no rebuild.
  tint_ = useAlpha ? target : Color(target.r, target.g, target.b, tint_.a);
}

void Graphic::CrossFadeAlpha(float alpha, float /*duration*/, bool /*ignoreTimeScale*/) { tint_.a = alpha; }

Color Graphic::shownColor() const {
  // For example, colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 show as 0.2.
  Color c = color_ * tint_;
  c.a *= CanvasGroup::GroupAlpha(gameObject());
  return c;
}

void Graphic::OnEnable() { SetAllDirty(); }
void Graphic::OnDisable() {
  // The parent's layout is what loses an element, so the parent is marked and not this rectangle.
  if (Transform* p = transform().parent())
    if (RectTransform* rt = RectTransform::Of(*p)) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}
void Graphic::OnRectTransformDimensionsChange() {
  SetVerticesDirty();
  // A size set by the layout pass itself must not queue another pass.
  if (!CanvasUpdateRegistry::IsRebuildingLayout()) SetLayoutDirty();
}
void Graphic::OnTransformParentChanged() { SetAllDirty(); }
void Graphic::OnCanvasHierarchyChanged() { SetVerticesDirty(); }

}  // namespace engine

ENGINE_TYPE_INSTANTIATE(engine::Graphic);
