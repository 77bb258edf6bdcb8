/*
 * Keeps two boxes, the viewport and the content, both in the viewport's local space, and derives
 * scroll limits, normalized positions and change detection from them. The boxes are cached, so
 * code that reads them refreshes them first with UpdateBounds. Drag and scroll handlers move the
 * content at once, while LateUpdate applies spring and inertia, samples the drag velocity and then
 * notifies listeners. A drag relies on the start values stored by OnBeginDrag, and OnDrag does
 * nothing until that has run.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventData.h"

ENGINE_TYPE(engine::ScrollRect, engine::Behaviour, engine::IInitializePotentialDragHandler, engine::IBeginDragHandler,
            engine::IDragHandler, engine::IEndDragHandler, engine::IScrollHandler);

namespace engine {

namespace {
bool SameBounds(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return RectTransform::Of(transform());
}

// The content's corners are taken through world space into the viewport's local space, so the two
// may have different parents. Rotated content yields the upright box that encloses it. Without a
// view or content the result is a default Bounds.
Bounds ScrollRect::ContentBounds() const {
  RectTransform* view = viewRect();
  RectTransform* c = content.get();
  if (!view || !c) return {};
  const auto corners = c->GetWorldCorners();
  // Inverted extremes, so the first corner replaces both.
  Vector3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector3 hi = -lo;
  for (const Vector3& w : corners) {
    const Vector3 p = view->transform().InverseTransformPoint(w);
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  Bounds b;
  b.SetMinMax(lo, hi);
  return b;
}

// Const because the position getters call it; the two boxes it writes are mutable. With no view
// rectangle the old boxes stay as they were.
void ScrollRect::UpdateBounds() const {
  RectTransform* view = viewRect();
  if (!view) return;
  const Rect vr = view->rect();
  viewBounds_ = Bounds({vr.center().x, vr.center().y, 0.0f}, {vr.width, vr.height, 0.0f});
  contentBounds_ = ContentBounds();
  if (!content) return;
  // Content smaller than the view is treated as filling it, placed by its pivot.
  Vector3 size = contentBounds_.size();
  Vector3 pos = contentBounds_.center;
  const Vector2 pivot = content->pivot();
  const Vector3 excess = viewBounds_.size() - size;
  // The box grows to the view's size while the edge at the pivot stays put. With a view 100 wide,
  // content spanning 0 to 60 and pivot.x 0, excess is 40 and the centre moves from 30 to 50, so
  // the box spans 0 to 100. Pivot 1 would hold the right edge instead.
  if (excess.x > 0.0f) {
    pos.x -= excess.x * (pivot.x - 0.5f);
    size.x = viewBounds_.size().x;
  }
  if (excess.y > 0.0f) {
    pos.y -= excess.y * (pivot.y - 0.5f);
    size.y = viewBounds_.size().y;
  }
  contentBounds_ = Bounds(pos, size);
}

// Returns the correction that, added to a move of `delta`, leaves no gap between content and view
// edges. With the view at 0 to 100 and content at 0 to 300, a delta.x of 20 opens a gap on the
// left: minOffset is -20 and becomes the offset. Gaps within 0.001 are ignored, and a locked axis
// yields 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  const Vector3 cmin = contentBounds_.min(), cmax = contentBounds_.max();
  const Vector3 vmin = viewBounds_.min(), vmax = viewBounds_.max();
  if (horizontal) {
    const float minOffset = vmin.x - (cmin.x + delta.x);
    const float maxOffset = vmax.x - (cmax.x + delta.x);
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    const float minOffset = vmin.y - (cmin.y + delta.y);
    const float maxOffset = vmax.y - (cmax.y + delta.y);
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

// Turns an overshoot into a damped one that keeps its sign and approaches viewSize without
// reaching it. For an overshoot of 50 in a view of 100, 1 - 1 / 1.275 is about 0.216, giving
// roughly 21.6.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  const Vector2 now = c->anchoredPosition();
  // A locked axis keeps its present coordinate, so callers may pass a position that changes both.
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (!(position == now)) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

float ScrollRect::horizontalNormalizedPosition() const {
  UpdateBounds();
  const float cs = contentBounds_.size().x, vs = viewBounds_.size().x;
  // Content that fits has been grown to the view's size, so the division below would be by about
  // zero; the result is just 0 or 1.
  if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().x > contentBounds_.min().x ? 1.0f : 0.0f;
  // With content 300 wide, a view of 100 and the content's left edge 50 beyond the view's, this is
  // 50 / 200 = 0.25.
  return (viewBounds_.min().x - contentBounds_.min().x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() const {
  UpdateBounds();
  const float cs = contentBounds_.size().y, vs = viewBounds_.size().y;
  if (cs <= vs || Mathf::Approximately(cs, vs)) return viewBounds_.min().y > contentBounds_.min().y ? 1.0f : 0.0f;
  return (viewBounds_.min().y - contentBounds_.min().y) / (cs - vs);
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

// Axis 0 is x and 1 is y. The value is not clamped, so anything outside 0 to 1 places the content
// past its edge.
void ScrollRect::SetNormalizedPosition(float value, int32_t axis) {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  // The content's minimum edge must lie value * hidden below the view's. With 200 hidden and value
  // 0.25 that is 50 below, and the local position shifts by the difference from the current edge.
  const float contentMin = viewBounds_.min()[axis] - value * hidden;
  Vector3 lp = c->transform().localPosition();
  const float next = lp[axis] + contentMin - contentBounds_.min()[axis];
  if (std::abs(lp[axis] - next) > 0.01f) {
    lp[axis] = next;
    c->transform().SetLocalPosition(lp);
    // Otherwise leftover inertia would carry the content away from the position just set.
    velocity_[axis] = 0.0f;
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
  RectTransform* view = viewRect();
  if (!view || !content) return;
  UpdateBounds();
  pointerStartLocalCursor_ = {};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, eventData.pressEventCamera(),
                                                           pointerStartLocalCursor_);
  // OnDrag measures from this pair of start values, not from the previous event, so rubber-band
  // damping does not build up from one event to the next.
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
  RectTransform* view = viewRect();
  if (!view || !content) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, eventData.pressEventCamera(),
                                                                local))
    return;
  UpdateBounds();
  const Vector2 pointerDelta = local - pointerStartLocalCursor_;
  Vector2 position = contentStartPosition_ + pointerDelta;
  // CalculateOffset expects a move relative to the cached boxes, which reflect the current
  // anchored position, hence the subtraction.
  const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    // The position now sits exactly at the limit. Subtracting the damped offset lets it pass again
    // by less: an offset of -50 in a view of 100 ends about 21.6 past the edge.
    if (offset.x != 0.0f) position.x = position.x - RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0.0f) position.y = position.y - RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  Vector2 delta = data.scrollDelta;
  delta.y *= -1.0f;
  // The larger component wins by magnitude, after the y flip. In a vertical-only rect a
  // scrollDelta of (3, 1) becomes (0, 3).
  if (vertical && !horizontal) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal && !vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  if (data.IsScrolling()) scrolling_ = true;
  Vector2 position = content->anchoredPosition();
  position = position + delta * scrollSensitivity;
  // Only Clamped is corrected here; in Elastic mode the content may overshoot, and LateUpdate
  // pulls it back.
  if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::UpdatePrevData() {
  prevPosition_ = content ? content->anchoredPosition() : Vector2{};
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  hasPrev_ = true;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  UpdateBounds();
  // Unscaled time keeps springs and inertia independent of the game's time scale.
  const float dt = Time::unscaledDeltaTime;
  const Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0.0f && (!(offset == Vector2::zero()) || !(velocity_ == Vector2::zero()))) {
    Vector2 position = c->anchoredPosition();
    for (int32_t axis = 0; axis < 2; ++axis) {
      // Each axis is handled on its own, so one can spring back while the other coasts. The spring
      // keeps its speed in velocity_ between frames, and its smoothing time is tripled in a frame
      // that saw scrolling.
      if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = velocity_[axis];
        const float smoothTime = scrolling_ ? elasticity * 3.0f : elasticity;
        position[axis] = Mathf::SmoothDamp(c->anchoredPosition()[axis], c->anchoredPosition()[axis] + offset[axis], speed,
                                           smoothTime, Mathf::Infinity, dt);
        if (std::abs(speed) < 1.0f) speed = 0.0f;
        velocity_[axis] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a velocity
        // of 1000 falls to 135 after one second. Below 1 it snaps to zero so that motion ends.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0.0f) {
    // Must run before UpdatePrevData, while prevPosition_ still holds the earlier position. The
    // blend smooths out jitter: at dt 0.02 the velocity moves 20% of the way to the new sample.
    const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
  }
  if (!hasPrev_ || !SameBounds(viewBounds_, prevViewBounds_) || !SameBounds(contentBounds_, prevContentBounds_) ||
      !(c->anchoredPosition() == prevPosition_)) {
    // The snapshot is taken after the callback, so content moved by a listener does not by itself
    // cause another notification next frame.
    onValueChanged.Invoke(normalizedPosition());
    UpdatePrevData();
  }
  scrolling_ = false;
}

// Taking the snapshot now means that enabling alone does not raise onValueChanged.
void ScrollRect::OnEnable() {
  UpdateBounds();
  UpdatePrevData();
}

// A drag cut off here does not resume on enabling; it takes a new OnBeginDrag.
void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
}

}  // namespace engine
