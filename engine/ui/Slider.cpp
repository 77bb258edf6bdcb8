/*
 * Keeps a number inside a range and shows it by rewriting the anchors of two optional rectangles.
 * Presses, drags and move events become a value for SetValue, which goes through Set: limit,
 * compare, store, update the rectangles, then notify. The range and rounding setters reuse Set
 * without the callback to pull the current value into the new limits. They then refresh the
 * rectangles themselves, because Set returns early when the value stays the same.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventData.h"

ENGINE_TYPE(engine::Slider, engine::Selectable, engine::IDragHandler, engine::IInitializePotentialDragHandler);

namespace engine {

// The bounds are sorted first, since std::clamp is undefined when the low bound is above the high
// one: a minimum of 10 and a maximum of 0 still limit v to 0..10.
float Slider::ClampValue(float v) const {
  float c = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  if (wholeNumbers_) c = static_cast<float>(Mathf::RoundToInt(c));
  return c;
}

float Slider::value() const { return wholeNumbers_ ? std::nearbyint(value_) : value_; }

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero below.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return std::clamp((value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(v, 0.0f, 1.0f)); }

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Set(value_, false);
  UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Set(value_, false);
  // Needed even when Set changes nothing: a value of 5 stays 5 while the range grows from 0..10 to
  // 0..20, yet its normalized position moves from 0.5 to 0.25.
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, false);
  UpdateVisuals();
}
void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}
void Slider::SetFillRect(Ref<RectTransform> r) {
  fillRect_ = std::move(r);
  UpdateVisuals();
}
void Slider::SetHandleRect(Ref<RectTransform> r) {
  handleRect_ = std::move(r);
  UpdateVisuals();
}

void Slider::Set(float v, bool sendCallback) {
  const float next = ClampValue(v);
  // Compared after limiting, so pushing past an end already reached raises no callback.
  if (value_ == next) return;
  value_ = next;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(next);
}

void Slider::UpdateVisuals() {
  const int32_t a = axis();
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect_.get()) {
    RectTransform::Layout l = fill->layout();
    l.anchorMin = Vector2::zero();
    l.anchorMax = Vector2::one();
    // A reversed fill grows from the far end: at n = 0.3 it spans 0.7..1.
    if (reverse())
      l.anchorMin[a] = 1.0f - n;
    else
      l.anchorMax[a] = n;
    fill->SetLayout(l);
  }
  if (RectTransform* handle = handleRect_.get()) {
    RectTransform::Layout l = handle->layout();
    l.anchorMin = Vector2::zero();
    l.anchorMax = Vector2::one();
    // Equal anchors pin the handle to one point along the axis; across it the anchors span 0..1.
    l.anchorMin[a] = l.anchorMax[a] = reverse() ? 1.0f - n : n;
    handle->SetLayout(l);
  }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  // The area the value spans: the handle's or the fill's parent, else the slider.
  RectTransform* area = nullptr;
  if (handleRect_ && handleRect_->transform().parent()) area = RectTransform::Of(*handleRect_->transform().parent());
  if (!area && fillRect_ && fillRect_->transform().parent()) area = RectTransform::Of(*fillRect_->transform().parent());
  if (!area) area = RectTransform::Of(transform());
  if (!area) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, eventData.pressEventCamera(),
                                                                local))
    return;
  const Rect r = area->rect();
  const int32_t a = axis();
  const float size = r.size()[a];
  if (size <= 0.0f) return;
  // With a minimum of -50 and a size of 200, a local 0 gives 0.25, or 0.75 when reversed.
  float n = std::clamp((local[a] - r.min()[a]) / size, 0.0f, 1.0f);
  if (reverse()) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (!IsActive() || !IsInteractable() || eventData.button != PointerEventData::InputButton::Left) return;
  UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (!IsActive() || !IsInteractable() || eventData.button != PointerEventData::InputButton::Left) return;
  UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnMove(AxisEventData& eventData) {
  if (!IsActive() || !IsInteractable()) {
    Selectable::OnMove(eventData);
    return;
  }
  const float step = wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f;
  const bool horizontal = axis() == 0;
  float delta = 0.0f;
  if (horizontal && eventData.moveDir == MoveDirection::Left) delta = -step;
  if (horizontal && eventData.moveDir == MoveDirection::Right) delta = step;
  if (!horizontal && eventData.moveDir == MoveDirection::Down) delta = -step;
  if (!horizontal && eventData.moveDir == MoveDirection::Up) delta = step;
  // Moves across the slider's axis go to the base class; moves along it are consumed, even at an
  // end of the range.
  if (delta == 0.0f) {
    Selectable::OnMove(eventData);
    return;
  }
  SetValue(value() + (reverse() ? -delta : delta));
}

}  // namespace engine
