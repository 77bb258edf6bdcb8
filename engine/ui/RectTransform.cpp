/*
 * Turns anchors, pivot, size and anchored position into a local rectangle and a transform
 * position, and keeps the two in step when either changes. Getters that need the position place a
 * rectangle on its first use, ancestors first, and from then on read the anchored position back
 * from the transform. The setters build a whole layout and hand it to Change, which saves the
 * positions below, writes the new values, drops the cached rectangles, places the saved ones again
 * and sends size notices last. Placement state and caches are mutable, so const calls write too.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"

ENGINE_TYPE(engine::RectTransform, engine::Component);

namespace engine {

namespace {
// Each axis has its own fraction: a = (0, 0), b = (1, 0) and t = (0.5, 0) give (0.5, 0).
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 XY(Vector3 v) { return {v.x, v.y}; }

// A rectangle below the changed one, with what must survive the change.
struct Placed {
  RectTransform* rect;
  Vector2 anchoredPosition;
  // The size before the change; a different one afterwards earns the object a notice.
  Vector2 size;
};

// One axis with separate anchors is enough for the size to depend on the parent's.
bool Stretches(const RectTransform& r) {
  return r.anchorMin().x != r.anchorMax().x || r.anchorMin().y != r.anchorMax().y;
}

// Below a child whose anchors meet on both axes nothing moves: its size does
// not follow its parent's.
void Collect(RectTransform& r, std::vector<Placed>& out) {
  for (Transform* child : r.transform().children()) {
    // A child without a rectangle ends the walk on its branch: rectangles under it see a zero
    // parent rectangle, which no change up here alters.
    if (RectTransform* c = RectTransform::Of(*child)) {
      out.push_back({c, c->anchoredPosition(), c->rect().size()});
      if (Stretches(*c)) Collect(*c, out);
    }
  }
}
}  // namespace

RectTransform* RectTransform::Of(const Transform& t) {
  // Remembered per transform: layout asks this for every rectangle and its
  // parent many times a pass. An entry is trusted only while its rectangle
  // is alive on that same transform; misses are looked up each time, so a
  // rectangle added later is found.
  static std::unordered_map<const Transform*, Ref<RectTransform>> known;
  auto it = known.find(&t);
  if (it != known.end()) {
    // The second test catches a new transform that happens to sit at the address of a destroyed
    // one.
    if (RectTransform* r = it->second.get(); r && &r->transform() == &t) return r;
    known.erase(it);
  }
  Ref<RectTransform> found = t.gameObject().GetComponent<RectTransform>();
  if (!found) return nullptr;
  // Sweeps out entries of destroyed rectangles only; live ones stay, so this is not a cap on the
  // size.
  if (known.size() > 65536) std::erase_if(known, [](const auto& kv) { return !kv.second; });
  known.emplace(&t, found);
  return found.get();
}

RectTransform* RectTransform::parentRectTransform() const {
  const Transform* p = transform().parent();
  if (!p) return nullptr;
  if (p == parentSeen_) {
    if (RectTransform* r = parentRect_.get(); r && &r->transform() == p) return r;
  }
  RectTransform* r = Of(*p);
  // A parent without a rectangle is not remembered, so one added to it later is found on the next
  // call.
  parentSeen_ = r ? p : nullptr;
  parentRect_ = Ref<RectTransform>(r);
  return r;
}

Rect RectTransform::parentRect() const {
  const RectTransform* p = parentRectTransform();
  return p ? p->rect() : Rect{};
}

// For a 400 x 200 parent with a centred pivot, min is (-200, -100); anchors both at (0, 1) give
// (-200, 100) whatever the pivot, as the span is a single point.
Vector2 RectTransform::AnchorReference(Vector2 aMin, Vector2 aMax, Vector2 pivot) const {
  const Rect p = parentRect();
  return p.min() + Vector2::Scale(p.size(), Lerp2(aMin, aMax, pivot));
}

void RectTransform::Place() const {
  // Runs even when this rectangle is already placed, since it may have been moved under one that
  // is not.
  PlaceAbove();
  PlaceSelf();
}

void RectTransform::PlaceAbove() const {
  // A child's world pose goes through its parents' transforms: one read
  // before its parents were ever placed (a child of an object activated
  // later) would ignore their anchored positions. Placed top-down; a placed
  // rectangle has had its own rectangles above placed, so the walk ends at
  // the first placed one.
  std::vector<const RectTransform*> above;
  for (const RectTransform* r = parentRectTransform(); r && !r->placed_; r = r->parentRectTransform()) {
    if (Template::IsTemplate(r->gameObject())) return;  // a template's rectangles stay unplaced
    above.push_back(r);
  }
  for (auto it = above.rbegin(); it != above.rend(); ++it) (*it)->PlaceSelf();
}

void RectTransform::PlaceSelf() const {
  if (placed_ || Template::IsTemplate(gameObject())) return;
  placed_ = true;
  const Vector2 ref = AnchorReference(anchorMin_, anchorMax_, pivot_);
  const Vector3 lp = transform().localPosition();
  // Equal means nobody moved the transform since the values were recorded, so the anchored
  // position decides. Otherwise the local position stands and the anchored position is worked out
  // from it.
  if (XY(lp) == lastLocal_) {
    transform().SetLocalPosition({ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, lp.z});
    Record(anchoredPosition_);
  } else {
    Record(XY(lp) - ref);
  }
}

// Call this after moving the transform, since lastLocal_ is read from there. With a stale
// lastLocal_, a copy would take its local position for one set on purpose and ignore its
// anchoredPosition_.
void RectTransform::Record(Vector2 anchoredPosition) const {
  anchoredPosition_ = anchoredPosition;
  recorded_ = anchoredPosition;
  lastLocal_ = XY(transform().localPosition());
}

void RectTransform::OnFieldsSet() {
  // Needed for the rectangles below: rect() compares its own values with the cached ones, but not
  // those of its parent.
  Invalidate();
  if (!placed_) return;
  const Vector2 written = anchoredPosition_;
  const Vector2 ref = AnchorReference(anchorMin_, anchorMax_, pivot_);
  const Vector3 lp = transform().localPosition();
  // Measured with the anchors and pivot as they are now, so a set by name of those alone leaves
  // the transform where it is and changes the anchored position instead.
  const Vector2 live = XY(lp) - ref;
  // With recorded (10, 20), live (15, 25) and written (30, 20), x was set and y was not, so the
  // result is (30, 25).
  const Vector2 next{written.x != recorded_.x ? written.x : live.x,
                     written.y != recorded_.y ? written.y : live.y};
  if (!(next == live)) transform().SetLocalPosition({ref.x + next.x, ref.y + next.y, lp.z});
  Record(next);
}

Vector2 RectTransform::anchoredPosition() const {
  Place();
  if (!placed_) return anchoredPosition_;
  const Vector2 ap = XY(transform().localPosition()) - AnchorReference(anchorMin_, anchorMax_, pivot_);
  // Takes in a direct move of the transform, so that a later set by name is compared with the
  // position as it is now.
  Record(ap);
  return ap;
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Vector2 a = anchoredPosition();
  return {a.x, a.y, transform().localPosition().z};
}

// Distance of the bottom-left corner from the anchorMin point. The anchors' span cancels out, so
// the parent's size is not needed: position (5, -5), sizeDelta (80, 30) and pivot (0, 1) give (5,
// -35).
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

Rect RectTransform::rect() const {
  const RectTransform* parent = parentRectTransform();
  const RectCache& c = rect_;
  // The values are compared too: a template or a copy writes them directly.
  if (c.valid && c.hierarchy == Transform::hierarchyVersion() && c.parent == parent &&
      c.anchorMin.x == anchorMin_.x && c.anchorMin.y == anchorMin_.y && c.anchorMax.x == anchorMax_.x &&
      c.anchorMax.y == anchorMax_.y && c.pivot.x == pivot_.x && c.pivot.y == pivot_.y &&
      c.sizeDelta.x == sizeDelta_.x && c.sizeDelta.y == sizeDelta_.y)
    return c.value;
  const Rect p = parent ? parent->rect() : Rect{};
  // Anchors (0, 0) to (1, 1) in a 400 x 200 parent with sizeDelta (-20, -40) give 380 x 160.
  // Nothing clamps the result, so it can be negative.
  const Vector2 size = Vector2::Scale(anchorMax_ - anchorMin_, p.size()) + sizeDelta_;
  rect_ = {true,       Transform::hierarchyVersion(),
           parent,     anchorMin_,
           anchorMax_, pivot_,
           sizeDelta_, Rect{-Vector2::Scale(pivot_, size), size}};
  return rect_.value;
}

void RectTransform::Invalidate() const {
  std::vector<const RectTransform*> todo{this};
  while (!todo.empty()) {
    const RectTransform* r = todo.back();
    todo.pop_back();
    if (!r->rect_.valid) continue;
    r->rect_.valid = false;
    for (Transform* child : r->transform().children())
      if (const RectTransform* c = Of(*child)) todo.push_back(c);
  }
}

RectTransform::Layout RectTransform::layout() const {
  return {anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition()};
}

void RectTransform::Change(const Layout& next) {
  Place();
  // Still unplaced after Place() means a template: the values are stored and no transform is
  // touched.
  if (!placed_) {
    anchorMin_ = next.anchorMin;
    anchorMax_ = next.anchorMax;
    pivot_ = next.pivot;
    sizeDelta_ = next.sizeDelta;
    anchoredPosition_ = next.anchoredPosition;
    Invalidate();
    return;
  }
  const Layout now = layout();
  const bool same = now.anchorMin == next.anchorMin && now.anchorMax == next.anchorMax &&
                    now.pivot == next.pivot && now.sizeDelta == next.sizeDelta;
  // Only the position can differ here. The rectangles below are positioned relative to this
  // transform and move along with it, so none needs placing again and no notice is due.
  if (same) {
    if (!(now.anchoredPosition == next.anchoredPosition)) {
      const Vector2 ref = AnchorReference(anchorMin_, anchorMax_, pivot_);
      const Vector3 lp = transform().localPosition();
      transform().SetLocalPosition({ref.x + next.anchoredPosition.x, ref.y + next.anchoredPosition.y, lp.z});
      Record(next.anchoredPosition);
    }
    return;
  }
  std::vector<Placed> below;
  // Must come before the new values are written, as it reads live positions against the old
  // rectangles. It is needed even when the size stays: moving the pivot of a 100 wide rectangle
  // from 0.5 to 0 shifts its xMin from -50 to 0, and its children's reference points with it.
  Collect(*this, below);
  const Vector2 oldSize = rect().size();
  anchorMin_ = next.anchorMin;
  anchorMax_ = next.anchorMax;
  pivot_ = next.pivot;
  sizeDelta_ = next.sizeDelta;
  // Comes before the reference points are read again, or the children would be placed against the
  // old rectangle.
  Invalidate();
  const Vector2 ref = AnchorReference(anchorMin_, anchorMax_, pivot_);
  const Vector3 lp = transform().localPosition();
  transform().SetLocalPosition({ref.x + next.anchoredPosition.x, ref.y + next.anchoredPosition.y, lp.z});
  Record(next.anchoredPosition);
  std::vector<RectTransform*> resized;
  if (!(rect().size() == oldSize)) resized.push_back(this);
  for (const Placed& p : below) {
    const Vector2 r = p.rect->AnchorReference(p.rect->anchorMin_, p.rect->anchorMax_, p.rect->pivot_);
    const Vector3 cp = p.rect->transform().localPosition();
    p.rect->transform().SetLocalPosition({r.x + p.anchoredPosition.x, r.y + p.anchoredPosition.y, cp.z});
    p.rect->Record(p.anchoredPosition);
    if (!(p.rect->rect().size() == p.size)) resized.push_back(p.rect);
  }
  // Sent last, so that a behaviour reading positions or sizes finds the whole tree below already
  // placed.
  for (RectTransform* r : resized)
    Behaviour::Notify(r->gameObject(), HierarchyEvent::RectTransformDimensionsChange);
}

void RectTransform::SetLayout(const Layout& l) { Change(l); }

void RectTransform::ChangeOne(Vector2 Layout::*field, Vector2 v) {
  Layout l = layout();
  l.*field = v;
  Change(l);
}
void RectTransform::SetAnchorMin(Vector2 v) { ChangeOne(&Layout::anchorMin, v); }
void RectTransform::SetAnchorMax(Vector2 v) { ChangeOne(&Layout::anchorMax, v); }
void RectTransform::SetPivot(Vector2 v) { ChangeOne(&Layout::pivot, v); }
void RectTransform::SetSizeDelta(Vector2 v) { ChangeOne(&Layout::sizeDelta, v); }
void RectTransform::SetAnchoredPosition(Vector2 v) { ChangeOne(&Layout::anchoredPosition, v); }
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  SetAnchoredPosition({v.x, v.y});
  // Read again after the call above, which may have moved x and y.
  const Vector3 lp = transform().localPosition();
  transform().SetLocalPosition({lp.x, lp.y, v.z});
  if (placed_) Record({v.x, v.y});
}
void RectTransform::SetOffsetMin(Vector2 v) {
  Layout l = layout();
  // The corner's move is split by the pivot to hold the opposite corner still. Size 100 x 100
  // centred on its anchors, v = (-100, -20): offset is (-50, 30), sizeDelta becomes (150, 70), the
  // position (-25, 15), and offsetMax stays (50, 50).
  const Vector2 offset = v - offsetMin();
  l.sizeDelta = l.sizeDelta - offset;
  l.anchoredPosition = l.anchoredPosition + Vector2::Scale(offset, Vector2::one() - pivot_);
  Change(l);
}
void RectTransform::SetOffsetMax(Vector2 v) {
  Layout l = layout();
  const Vector2 offset = v - offsetMax();
  l.sizeDelta = l.sizeDelta + offset;
  l.anchoredPosition = l.anchoredPosition + Vector2::Scale(offset, pivot_);
  Change(l);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int32_t i = static_cast<int32_t>(axis);
  Layout l = layout();
  // The size formula solved for sizeDelta: 120 wide across a full 400 wide parent gives 120 - 400
  // * 1 = -280.
  l.sizeDelta[i] = size - parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
  Change(l);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int32_t axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool end = edge == Edge::Top || edge == Edge::Right;
  const float anchor = end ? 1.0f : 0.0f;
  Layout l = layout();
  l.anchorMin[axis] = anchor;
  l.anchorMax[axis] = anchor;
  l.sizeDelta[axis] = size;
  // Measured from the edge to the pivot, negative when going inwards from the top or right: inset
  // 10, size 30 and pivot 0.5 at the top give -10 - 15 = -25.
  l.anchoredPosition[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  Change(l);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f},
          Vector3{r.xMax(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  // rect() does not place anything, so without this the corners could go through a transform that
  // was never positioned.
  Place();
  std::array<Vector3, 4> c = GetLocalCorners();
  for (Vector3& v : c) v = transform().TransformPoint(v);
  return c;
}

// ---- RectTransformUtility ----

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
  rect.Place();
  Ray ray = cam ? cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f})
                : Ray({screenPoint.x, screenPoint.y, -100000.0f}, Vector3{0.0f, 0.0f, 1.0f});
  const Transform& t = rect.transform();
  const Plane plane(t.rotation() * Vector3{0.0f, 0.0f, -1.0f}, t.position());
  float enter = 0.0f;
  // Written as a negated comparison so that NaN is rejected along with negative distances.
  if (!plane.Raycast(ray, enter) || !(enter >= 0.0f) || !std::isfinite(enter)) {
    worldPoint = {};
    return false;
  }
  worldPoint = ray.GetPoint(enter);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) {
    localPoint = {};
    return false;
  }
  localPoint = XY(rect.transform().InverseTransformPoint(world));  // placed above
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* cam) {
  Vector2 local;
  // Testing in local space lets rotation and scale of the transform count without further work. A
  // ray that misses the plane counts as outside.
  if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
  const Rect r = rect.rect();
  // Edges included on every side, so a point on the border of two
  // neighbours hits both and the topmost wins.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 worldPoint) {
  if (!cam) return XY(worldPoint);
  return XY(cam->WorldToScreenPoint(worldPoint));
}

}  // namespace engine

ENGINE_TYPE_INSTANTIATE(engine::RectTransform);
