/*
 * Decides which canvas governs a UI object and fits root screen-space canvases to the screen or to
 * a camera's view. Mode, scale and pixels per unit are read through the root, found by following
 * kept parent canvases upwards. The setters that affect placement end in UpdateRootRect, which
 * does nothing for nested, inactive or world-space canvases. Enabling, disabling and reparenting
 * notify the hierarchy so that dependents can look for their canvas again.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(engine::Canvas, engine::Behaviour);

namespace engine {

Canvas* Canvas::Of(const GameObject& g) {
  Canvas* found = nullptr;
  g.VisitAncestors(
      [&](const GameObject& o) {
        for (const Ref<Canvas>& c : o.GetComponents<Canvas>())
          if (c->isActiveAndEnabled()) {
            found = c.get();
            return true;
          }
        return false;
      },
      false);
  return found;
}

Canvas* Canvas::parentCanvas() const {
  return parent_.Get([this] {
    // Starts at the parent object, as a search from this one would find this canvas itself.
    Transform* p = transform().parent();
    return p ? Canvas::Of(p->gameObject()) : nullptr;
  });
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

Canvas& Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* p = c->parentCanvas()) c = p;
  return const_cast<Canvas&>(*c);
}

// A nested canvas keeps its own stored mode, which takes effect once it becomes a root.
RenderMode Canvas::renderMode() const { return isRootCanvas() ? renderMode_ : rootCanvas().renderMode_; }
void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  UpdateRootRect();
}
void Canvas::SetWorldCamera(Ref<Camera> camera) {
  worldCamera_ = std::move(camera);
  UpdateRootRect();
}
void Canvas::SetPlaneDistance(float d) {
  planeDistance_ = d;
  UpdateRootRect();
}

float Canvas::scaleFactor() const { return isRootCanvas() ? scaleFactor_ : rootCanvas().scaleFactor_; }
void Canvas::SetScaleFactor(float f) {
  // Written as a negated comparison so that NaN is refused too. UpdateRootRect divides by this
  // value, so 0 must not get in.
  if (!(f > 0.0f) || !std::isfinite(f)) {
    Debug::LogError("Canvas scale factor must be above 0", this);
    return;
  }
  scaleFactor_ = f;
  UpdateRootRect();
}
float Canvas::referencePixelsPerUnit() const {
  return isRootCanvas() ? referencePixelsPerUnit_ : rootCanvas().referencePixelsPerUnit_;
}
void Canvas::SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

int32_t Canvas::sortingOrder() const {
  if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
  // Not a root here, so the parent exists. With a root order of 5 and an own order of 2, the
  // result is 5 without an override and 2 with one.
  return parentCanvas()->sortingOrder();
}

Camera* Canvas::eventCamera() const {
  const Canvas& root = rootCanvas();
  if (root.renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (root.renderMode_ == RenderMode::ScreenSpaceCamera) return root.worldCamera_.get();
  if (Camera* c = root.worldCamera_.get()) return c;
  // Only world-space canvases fall back to the main camera; a camera-mode canvas without one
  // returns null, like an overlay.
  return Camera::main().get();
}

Rect Canvas::pixelRect() const {
  const Canvas& root = rootCanvas();
  if (root.renderMode_ == RenderMode::ScreenSpaceCamera) {
    if (Camera* cam = root.worldCamera_.get()) return cam->pixelRect();
  }
  return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

void Canvas::UpdateRootRect() {
  if (!isActiveAndEnabled() || !isRootCanvas() || renderMode_ == RenderMode::WorldSpace) return;
  RectTransform* rt = rectTransform();
  if (!rt) rt = gameObject().AddComponent<RectTransform>().get();
  if (!rt) return;
  const Rect px = pixelRect();
  // A 1920 by 1080 screen at scale factor 2 gives a rectangle of 960 by 540 units, which the local
  // scale of 2 brings back to full size.
  const Vector2 size = px.size() / scaleFactor_;
  RectTransform::Layout l = rt->layout();
  // With both anchors on one point the size does not depend on a parent rectangle, so sizeDelta is
  // the whole size.
  l.anchorMin = l.anchorMax = Vector2::zero();
  l.pivot = {0.5f, 0.5f};
  l.sizeDelta = size;
  rt->SetLayout(l);
  Transform& t = transform();
  Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
  if (!cam) {
    // The pivot is centred, so the position is the middle of the screen: (960, 540) for 1920 by
    // 1080.
    t.SetPositionAndRotation({px.x + px.width / 2.0f, px.y + px.height / 2.0f, 0.0f}, Quaternion::identity());
    t.SetLocalScale({scaleFactor_, scaleFactor_, scaleFactor_});
    return;
  }
  const Transform& ct = cam->transform();
  t.SetPositionAndRotation(ct.position() + ct.forward() * planeDistance_, ct.rotation());
  // Height of the camera's view at the canvas plane. For a 60 degree field of view and a plane
  // distance of 100 it is about 115.5, which over 1080 pixels gives a scale near 0.107 at factor
  // 1.
  const float worldHeight =
      cam->orthographic() ? 2.0f * cam->orthographicSize()
                          : 2.0f * planeDistance_ * std::tan(cam->fieldOfView() * Mathf::Deg2Rad / 2.0f);
  const float s = px.height > 0.0f ? worldHeight / px.height * scaleFactor_ : 1.0f;
  t.SetLocalScale({s, s, s});
}

Event<>& Canvas::willRenderCanvases() {
  static Event<> e;
  return e;
}

void Canvas::ForceUpdateCanvases() {
  CanvasUpdateRegistry::PerformUpdate();
  willRenderCanvases()();
}

void Canvas::OnEnable() {
  // Must grow before the calls below: they ask for parent canvases, and answers kept under the old
  // version would leave this canvas out.
  ++stateVersion_;
  CanvasUpdateRegistry::AddCanvas(*this);
  UpdateRootRect();
  Behaviour::Notify(gameObject(), HierarchyEvent::CanvasHierarchyChanged, true);
}

void Canvas::OnDisable() {
  ++stateVersion_;
  CanvasUpdateRegistry::RemoveCanvas(*this);
  Behaviour::Notify(gameObject(), HierarchyEvent::CanvasHierarchyChanged, true);
}

void Canvas::OnTransformParentChanged() {
  // A canvas moved out from under another may now be a root and has to place itself.
  UpdateRootRect();
  Behaviour::Notify(gameObject(), HierarchyEvent::CanvasHierarchyChanged, true);
}

}  // namespace engine

ENGINE_TYPE_INSTANTIATE(engine::Canvas);
