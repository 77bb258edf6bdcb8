/*
 * Picks the usable cameras out of a shared registry and converts points between world, viewport
 * and screen. Camera::main() and allCameras() filter the registered cameras and sort them by their
 * place in the scenes, so neither visits the scene's objects. World and screen points are
 * converted by way of the viewport: the projection matrix serves one step, the pixel rectangle the
 * other. Aspect, pixel sizes and the built projection are worked out anew at each call, so they
 * follow the current lens values, rectangle and screen size.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/GameObject.h"
#include "engine/SceneSearch.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

ENGINE_TYPE(engine::Camera, engine::Behaviour);

namespace engine {

namespace {

constexpr const char* kMainCameraTag = "MainCamera";

// The camera-space point (x, y, -depth) that the projection p maps to the
// normalised device coordinates (nx, ny). Solved exactly (in double) for x
// and y, so it holds for any projective matrix and keeps the depth as given.
Vector3 Unproject(const Matrix4x4& p, double nx, double ny, double depth) {
  const double z = -depth;
  // Multiplying nx = clipX / clipW out by clipW leaves two linear equations in x and y, solved
  // below by Cramer's rule. With m00 = m11 = 1, m32 = -1 and the rest 0, nx = 0.5 at depth 10
  // gives z = -10, w = 10, b1 = 5 and x = 5.
  const double a11 = double(p.m00) - nx * p.m30, a12 = double(p.m01) - nx * p.m31;
  const double a21 = double(p.m10) - ny * p.m30, a22 = double(p.m11) - ny * p.m31;
  const double w = double(p.m32) * z + p.m33;
  const double b1 = nx * w - (double(p.m02) * z + p.m03);
  const double b2 = ny * w - (double(p.m12) * z + p.m13);
  const double det = a11 * a22 - a12 * a21;
  const double x = (b1 * a22 - a12 * b2) / det;
  const double y = (a11 * b2 - b1 * a21) / det;
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

}  // namespace

std::vector<Camera*>& detail::RegisteredCameras() {
  // Holds plain pointers, so a camera has to leave the list before it dies. Callers get the list
  // itself, not a copy.
  static std::vector<Camera*> registered;
  return registered;
}

namespace {

// Where a visit of the loaded scenes meets the object: its scene's place
// (the persistent scene after the others), then, with `siblings`, the
// sibling index of each object from its root down. Empty for an object of
// no loaded scene.
std::vector<size_t> ScenePlace(const GameObject& g, bool siblings) {
  // Filled from the object up to its root, then reversed: the third child of the first root in
  // scene 1 gives {1, 0, 2}. Compared as vectors, a parent sorts before its descendants because a
  // prefix is the smaller one.
  std::vector<size_t> place;
  const Transform* top = &g.transform();
  while (top->parent()) {
    if (siblings) place.push_back(static_cast<size_t>(top->GetSiblingIndex()));
    top = top->parent();
  }
  World& w = World::Current();
  const detail::SceneData* s = w.SceneOf(top->gameObject());
  if (s == nullptr) return {};
  // One past the last index, so the persistent scene sorts after the listed ones.
  size_t rank = w.scenes.size();
  if (s != &w.PersistentScene()) {
    const auto it = std::find_if(w.scenes.begin(), w.scenes.end(),
                                 [s](const std::unique_ptr<detail::SceneData>& d) { return d.get() == s; });
    if (it == w.scenes.end() || !s->loaded) return {};
    rank = static_cast<size_t>(it - w.scenes.begin());
  }
  if (siblings) place.push_back(static_cast<size_t>(top->GetSiblingIndex()));
  place.push_back(rank);
  std::reverse(place.begin(), place.end());
  return place;
}

// The registered cameras that pass `keep`, in scene order. The order is
// worked out only when more than one is kept.
template <class Keep>
std::vector<Camera*> InSceneOrder(const std::vector<Camera*>& cameras, Keep keep) {
  std::vector<Camera*> kept;
  for (Camera* cam : cameras)
    if (keep(*cam) && cam->isActiveAndEnabled()) kept.push_back(cam);
  // A lone camera needs no sorting but must still be in a loaded scene; the place without sibling
  // indices is enough to tell.
  if (kept.size() == 1 && ScenePlace(kept.front()->gameObject(), false).empty()) kept.clear();
  if (kept.size() < 2) return kept;
  std::vector<std::pair<std::vector<size_t>, Camera*>> placed;
  for (Camera* cam : kept) {
    std::vector<size_t> place = ScenePlace(cam->gameObject(), true);
    if (!place.empty()) placed.emplace_back(std::move(place), cam);
  }
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  kept.clear();
  for (const auto& [place, cam] : placed) kept.push_back(cam);
  return kept;
}

}  // namespace

Ref<Camera> Camera::main() {
  // The tag is compared at each call, so retagging a camera needs no change to the registry.
  const std::vector<Camera*> tagged = InSceneOrder(detail::RegisteredCameras(), [](const Camera& cam) {
    return cam.gameObject().CompareTag(kMainCameraTag);
  });
  return tagged.empty() ? Ref<Camera>() : Ref<Camera>(tagged.front());
}

std::vector<Ref<Camera>> Camera::allCameras() {
  std::vector<Ref<Camera>> out;
  for (Camera* cam : InSceneOrder(detail::RegisteredCameras(), [](const Camera&) { return true; }))
    out.emplace_back(cam);
  return out;
}

void Camera::SetRect(Rect r) {
  // Written as a negated comparison so that NaN is refused too. The throw comes before the
  // assignment, so the old rectangle stays.
  if (!(r.width > 0.0f) || !(r.height > 0.0f))
    throw std::invalid_argument("a camera rectangle needs a positive width and height");
  rect_ = r;
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

void Camera::SetPixelRect(Rect r) {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Kept as fractions, so 480 pixels of a 1920 wide screen are stored as 0.25 and become 250 when
  // the screen is 1000 wide.
  SetRect({r.x / w, r.y / h, r.width / w, r.height / h});
}

int32_t Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int32_t Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

// Divides the unrounded sizes, so the result can differ slightly from pixelWidth() /
// pixelHeight().
float Camera::aspect() const {
  const Rect px = pixelRect();
  return px.width / px.height;
}

Matrix4x4 Camera::projectionMatrix() const {
  if (customProjection_) return *customProjection_;
  if (orthographic_) {
    const float halfWidth = orthographicSize_ * aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize_, orthographicSize_, nearClipPlane_,
                            farClipPlane_);
  }
  return Matrix4x4::Perspective(fieldOfView_, aspect(), nearClipPlane_, farClipPlane_);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  const Quaternion inv = Quaternion::Inverse(t.rotation());
  // Applied from right to left: move the camera to the origin, undo its rotation, then flip z,
  // because the transform looks along +z but camera space along -z.
  return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * Matrix4x4::Rotate(inv) * Matrix4x4::Translate(-t.position());
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
  const Transform& t = transform();
  // Camera space with the depth in front of the camera as +z.
  const Vector3 local = Quaternion::Inverse(t.rotation()) * (position - t.position());
  const Matrix4x4 p = projectionMatrix();
  // Only the matrix input has z flipped; the returned depth is local.z itself, untouched by the
  // projection.
  const double x = local.x, y = local.y, z = -double(local.z);
  const double cx = p.m00 * x + p.m01 * y + p.m02 * z + p.m03;
  const double cy = p.m10 * x + p.m11 * y + p.m12 * z + p.m13;
  const double cw = p.m30 * x + p.m31 * y + p.m32 * z + p.m33;
  return {static_cast<float>((cx / cw + 1.0) * 0.5), static_cast<float>((cy / cw + 1.0) * 0.5), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
  const Vector3 c = Unproject(projectionMatrix(), 2.0 * position.x - 1.0, 2.0 * position.y - 1.0, position.z);
  const Transform& t = transform();
  // Unproject returns z as minus the depth, so the sign is turned back before the transform's
  // rotation is applied.
  return t.position() + t.rotation() * Vector3(c.x, c.y, -c.z);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
  const Rect px = pixelRect();
  return {(position.x - px.x) / px.width, (position.y - px.y) / px.height, position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
  const Rect px = pixelRect();
  return {px.x + position.x * px.width, px.y + position.y * px.height, position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
  return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
  // The z passed in is ignored. Two points one unit of depth apart give the direction: they spread
  // outwards in perspective, and differ only along the forward axis in orthographic view.
  const Vector3 origin = ScreenToWorldPoint({position.x, position.y, nearClipPlane_});
  const Vector3 further = ScreenToWorldPoint({position.x, position.y, nearClipPlane_ + 1.0f});
  return Ray(origin, further - origin);
}

}  // namespace engine

ENGINE_TYPE_INSTANTIATE(engine::Camera);
