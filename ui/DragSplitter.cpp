/*
 * Turns one pointer drag into begin, drag and end calls on the chosen target. OnBeginDrag only
 * records the start; OnDrag measures travel from there, starts a direction once it qualifies, then
 * eases and forwards the event. The two flags carry that direction between frames, and OnEndDrag
 * closes the one that is set.
 */
#include "ui/DragSplitter.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/EventData.h"

ENGINE_TYPE(DragSplitter, engine::Behaviour, engine::IBeginDragHandler, engine::IDragHandler, engine::IEndDragHandler);

namespace {

// Null when the target is unset or does not implement H; callers then skip the call, but the drag
// state still advances.
template <class H>
H* As(const engine::Ref<engine::Component>& target) {
  return dynamic_cast<H*>(target.get());
}

}  // namespace

void DragSplitter::OnBeginDrag(engine::PointerEventData& eventData) {
  _inHorizontalDrag = false;
  _inVerticalDrag = false;
  _startPosition = eventData.position;
}

void DragSplitter::OnDrag(engine::PointerEventData& eventData) {
  // Measured before any easing, because the Tween methods overwrite eventData.position.
  const float a = std::fabs(eventData.position.x - _startPosition.x);
  const float b = std::fabs(eventData.position.y - _startPosition.y);
  if (a > Threshold.x && a > b * RatioThreshold) OnBeginHorizontalDrag(eventData);
  if (b > Threshold.y && b > a * RatioThreshold) OnBeginVerticalDrag(eventData);
  if (_inHorizontalDrag) {
    // On a direction's first frame this is the second easing; with a positive TweenTime no time
    // has passed, so x is simply the start again.
    TweenHorizontalPosition(eventData);
    if (auto* h = As<engine::IDragHandler>(HorizontalTarget)) h->OnDrag(eventData);
  } else if (_inVerticalDrag) {
    TweenVerticalPosition(eventData);
    if (auto* h = As<engine::IDragHandler>(VerticalTarget)) h->OnDrag(eventData);
  }
}

void DragSplitter::OnEndDrag(engine::PointerEventData& eventData) {
  OnEndHorizontalDrag(eventData);
  OnEndVerticalDrag(eventData);
}

void DragSplitter::OnBeginHorizontalDrag(engine::PointerEventData& eventData) {
  if (_inHorizontalDrag || (LockDirection && _inVerticalDrag)) return;
  // Finds a vertical drag running only when LockDirection is off; that target gets its end before
  // the horizontal one gets its begin.
  OnEndVerticalDrag(eventData);
  _horizontalTweenStart = engine::Time::time;
  _inHorizontalDrag = true;
  TweenHorizontalPosition(eventData);
  if (auto* h = As<engine::IBeginDragHandler>(HorizontalTarget)) h->OnBeginDrag(eventData);
}

void DragSplitter::OnBeginVerticalDrag(engine::PointerEventData& eventData) {
  if (_inVerticalDrag || (LockDirection && _inHorizontalDrag)) return;
  OnEndHorizontalDrag(eventData);
  _verticalTweenStart = engine::Time::time;
  _inVerticalDrag = true;
  TweenVerticalPosition(eventData);
  if (auto* h = As<engine::IBeginDragHandler>(VerticalTarget)) h->OnBeginDrag(eventData);
}

void DragSplitter::OnEndHorizontalDrag(engine::PointerEventData& eventData) {
  if (!_inHorizontalDrag) return;
  _inHorizontalDrag = false;
  if (auto* h = As<engine::IEndDragHandler>(HorizontalTarget)) h->OnEndDrag(eventData);
}

void DragSplitter::OnEndVerticalDrag(engine::PointerEventData& eventData) {
  if (!_inVerticalDrag) return;
  _inVerticalDrag = false;
  if (auto* h = As<engine::IEndDragHandler>(VerticalTarget)) h->OnEndDrag(eventData);
}

void DragSplitter::TweenHorizontalPosition(engine::PointerEventData& eventData) const {
  // Only x is eased; y reaches the target as it came in.
  eventData.position.x = TweenPosition(eventData.position, _horizontalTweenStart).x;
}

void DragSplitter::TweenVerticalPosition(engine::PointerEventData& eventData) const {
  eventData.position.y = TweenPosition(eventData.position, _verticalTweenStart).y;
}

engine::Vector2 DragSplitter::TweenPosition(engine::Vector2 targetPosition, float startTime) const {
  return TweenPosition(_startPosition, targetPosition, startTime, engine::Time::time, TweenTime);
}

engine::Vector2 DragSplitter::TweenPosition(engine::Vector2 startPosition, engine::Vector2 targetPosition,
                                            float startTime, float curTime, float duration) {
  // A duration of zero or less goes straight to the target and avoids the division. At half the
  // duration t = 0.5 and e = 0.125, so x going from 0 to 300 is at 37.5.
  const float t = duration <= 0.0f ? 1.0f : std::clamp((curTime - startTime) / duration, 0.0f, 1.0f);
  const float e = std::clamp(t * t * t, 0.0f, 1.0f);
  return startPosition + (targetPosition - startPosition) * e;
}
