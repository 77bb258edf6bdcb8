/*
 * Collects what lies under a pointer, for canvas graphics and for 3D colliders. Enabling a
 * raycaster enters it in one shared list, disabling it takes it out, and all() hands that list to
 * callers. Both Raycast methods append to the caller's results without clearing them, so several
 * raycasters can fill one vector in turn. The canvas variant works from a kept list of graphics
 * with draw depths and tests each against the point, while the physics variant sends a ray through
 * the camera on its object.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SceneSearch.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(engine::BaseRaycaster, engine::Behaviour);
ENGINE_TYPE(engine::GraphicRaycaster, engine::BaseRaycaster);
ENGINE_TYPE(engine::PhysicsRaycaster, engine::BaseRaycaster);

namespace engine {

namespace {
std::vector<Ref<BaseRaycaster>>& Raycasters() {
  static std::vector<Ref<BaseRaycaster>> list;
  return list;
}
}  // namespace

std::vector<BaseRaycaster*> BaseRaycaster::all() {
  // Entries whose raycaster is gone are dropped first, so the returned pointers are not null. The
  // result is a copy: enabling or disabling a raycaster while walking it does not disturb the
  // walk.
  std::erase_if(Raycasters(), [](const Ref<BaseRaycaster>& r) { return !r; });
  std::vector<BaseRaycaster*> out;
  for (const Ref<BaseRaycaster>& r : Raycasters()) out.push_back(r.get());
  return out;
}

void BaseRaycaster::OnEnable() {
  auto& list = Raycasters();
  // Keeps each raycaster in the list once; a second entry would report its hits twice.
  if (std::none_of(list.begin(), list.end(), [&](const Ref<BaseRaycaster>& r) { return r.get() == this; }))
    list.emplace_back(this);
}

void BaseRaycaster::OnDisable() {
  std::erase_if(Raycasters(), [&](const Ref<BaseRaycaster>& r) { return !r || r.raw() == this; });
}

// ---- GraphicRaycaster ----

Canvas* GraphicRaycaster::canvas() const {
  // Searches only when the kept versions are out of date. A null answer is kept as well, so an
  // object without a usable canvas is not searched again on each call.
  return canvas_.Get([this]() -> Canvas* {
    for (const Ref<Canvas>& c : gameObject().GetComponents<Canvas>())
      if (c->isActiveAndEnabled()) return c.get();
    return nullptr;
  });
}

Camera* GraphicRaycaster::eventCamera() const {
  const Canvas* c = canvas();
  return c ? c->eventCamera() : nullptr;
}

int32_t GraphicRaycaster::sortOrderPriority() const {
  const Canvas* c = canvas();
  // renderMode() is the root's, so a canvas nested under an overlay root ranks as an overlay too,
  // with its own or inherited order.
  return c && c->renderMode() == RenderMode::ScreenSpaceOverlay ? c->sortingOrder() : INT_MIN;
}

int32_t GraphicRaycaster::renderOrderPriority() const {
  const Canvas* c = canvas();
  return c && c->renderMode() == RenderMode::ScreenSpaceOverlay ? 0 : INT_MIN;
}

const Canvas* GraphicRaycaster::drawRoot() const {
  const Canvas* c = canvas();
  return c ? &c->rootCanvas() : nullptr;
}

const std::vector<GraphicRaycaster::KeptGraphics::Entry>& GraphicRaycaster::graphicsOf(Canvas& c) {
  KeptGraphics& kept = graphics_;
  const uint64_t h = Transform::hierarchyVersion(), s = Canvas::stateVersion(), t = detail::TreeVersion();
  // All four must match for the list to be reused. The versions start at UINT64_MAX, which makes
  // the first call build it. They are read before the search, so a change during it leads to
  // another search next time.
  if (kept.canvas == &c && kept.hierarchy == h && kept.canvases == s && kept.tree == t) return kept.graphics;
  kept.canvas = &c;
  kept.hierarchy = h;
  kept.canvases = s;
  kept.tree = t;
  kept.graphics.clear();
  // Draw order: pre-order over the root canvas's graphics, nested canvases'
  // in their place, so hits of raycasters on one tree compare by depth.
  Canvas& root = c.rootCanvas();
  int32_t depth = 0;
  for (Ref<Graphic>& ref : root.gameObject().GetComponentsInChildren<Graphic>()) {
    Graphic* g = ref.get();
    if (!g || !g->canvas() || &g->canvas()->rootCanvas() != &root) continue;
    // Counted for the whole root tree, before the test for this canvas. With root graphics A and C
    // and a nested canvas's B drawn between them, the depths are 0, 2 and 1: the root's raycaster
    // keeps A and C, the nested one's keeps B.
    const int32_t d = depth++;
    if (g->canvas() == &c) kept.graphics.push_back({std::move(ref), d});
  }
  return kept.graphics;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  Canvas* c = canvas();
  if (!c) return;
  const Camera* cam = c->eventCamera();
  const Vector2 point = eventData.position;
  // An overlay has no camera, hence no viewport to be outside of.
  if (cam && !cam->pixelRect().Contains(point)) return;
  struct Hit {
    Graphic* graphic;
    int32_t depth;
  };
  std::vector<Hit> hits;
  for (const KeptGraphics::Entry& e : graphicsOf(*c)) {
    Graphic* g = e.graphic.get();
    // These can change without the list being rebuilt, so they are asked on each raycast; the null
    // test covers a graphic destroyed since the list was made.
    if (!g || !g->raycastTarget() || !g->isActiveAndEnabled()) continue;
    if (!g->Raycast(point, cam)) continue;
    hits.push_back({g, e.depth});
  }
  // Highest depth first, since what is drawn later lies on top.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
  const Vector3 forward = cam ? cam->transform().forward() : Vector3{0, 0, 1};
  for (const Hit& h : hits) {
    const Transform& t = h.graphic->transform();
    // A graphic seen exactly edge-on (dot product 0) is skipped along with those turned away.
    if (ignoreReversedGraphics && Vector3::Dot(forward, t.forward()) <= 0.0f) continue;
    float distance = 0.0f;
    // Stands as the hit point when there is no camera, where world units are screen pixels.
    Vector3 world{point.x, point.y, t.position().z};
    if (cam) {
      // The clip planes bound the depth along the camera's view, not the
      // distance from its eye: a graphic at the edge of a wide orthographic
      // view lies far from the eye but well inside the far plane.
      RectTransform* rt = h.graphic->rectTransform();
      float depth = 0.0f;
      if (rt && RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, point, cam, world)) {
        const Vector3 offset = world - cam->transform().position();
        depth = Vector3::Dot(offset, forward);
        // With an offset of (3, 0, 4) and a forward of (0, 0, 1) the depth is 4; the distance is 4
        // for an orthographic camera and 5 for a perspective one.
        distance = cam->orthographic() ? depth : offset.magnitude();
      }
      if (depth < cam->nearClipPlane() || depth > cam->farClipPlane()) continue;
    }
    RaycastResult r;
    r.gameObject = Ref<GameObject>(&h.graphic->gameObject());
    r.module = Ref<BaseRaycaster>(this);
    r.distance = distance;
    // Counts hits already in results from other raycasters too, which gives the report order
    // across all of them.
    r.index = static_cast<float>(results.size());
    r.depth = h.depth;
    r.sortingLayer = SortingLayer::NameToID(c->sortingLayerName());
    r.sortingOrder = c->sortingOrder();
    r.worldPosition = world;
    r.worldNormal = -t.forward();
    r.screenPosition = point;
    results.push_back(r);
  }
}

// ---- PhysicsRaycaster ----

Camera* PhysicsRaycaster::eventCamera() const { return gameObject().GetComponent<Camera>().get(); }

void PhysicsRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  const Camera* cam = eventCamera();
  if (!cam || !cam->isActiveAndEnabled()) return;
  if (!cam->pixelRect().Contains(eventData.position)) return;
  const Ray ray = cam->ScreenPointToRay({eventData.position.x, eventData.position.y, 0.0f});
  const float distance = cam->farClipPlane() - cam->nearClipPlane();
  // A layer must be in both masks for its colliders to be hit.
  std::vector<RaycastHit> hits = Physics::RaycastAll(ray, distance, cam->cullingMask() & eventMask.value);
  // The cut keeps the front of the list as RaycastAll returned it; a maximum of 0 or below keeps
  // everything.
  if (maxRayIntersections > 0 && hits.size() > static_cast<std::size_t>(maxRayIntersections))
    hits.resize(static_cast<std::size_t>(maxRayIntersections));
  for (const RaycastHit& h : hits) {
    Collider* c = h.collider.get();
    if (!c) continue;
    RaycastResult r;
    r.gameObject = Ref<GameObject>(&c->gameObject());
    r.module = Ref<BaseRaycaster>(this);
    r.distance = h.distance;
    r.index = static_cast<float>(results.size());
    r.worldPosition = h.point;
    r.worldNormal = h.normal;
    r.screenPosition = eventData.position;
    results.push_back(r);
  }
}

}  // namespace engine
