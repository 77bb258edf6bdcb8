#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"

// Hands each drag on its surface to a horizontal or a vertical target once
// the drag has clearly gone one way: past Threshold along that axis and more
// than RatioThreshold times the other axis (both strict). For TweenTime after
// a direction begins, the target sees the pointer ease (cubic) from where the
// drag began, so it does not jump by the threshold. Main thread only.
class DragSplitter : public engine::Behaviour,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
 public:
  engine::Ref<engine::Component> VerticalTarget;
  engine::Ref<engine::Component> HorizontalTarget;
  engine::Vector2 Threshold{200.0f, 0.0f};
  float RatioThreshold = 5.0f;
  float TweenTime = 0.15f;
  bool LockDirection = true;

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  static engine::Vector2 TweenPosition(engine::Vector2 startPosition, engine::Vector2 targetPosition, float startTime,
                                       float curTime, float duration);

 private:
  void OnBeginHorizontalDrag(engine::PointerEventData& eventData);
  void OnBeginVerticalDrag(engine::PointerEventData& eventData);
  void OnEndHorizontalDrag(engine::PointerEventData& eventData);
  void OnEndVerticalDrag(engine::PointerEventData& eventData);
  void TweenHorizontalPosition(engine::PointerEventData& eventData) const;
  void TweenVerticalPosition(engine::PointerEventData& eventData) const;
  engine::Vector2 TweenPosition(engine::Vector2 targetPosition, float startTime) const;

  float _verticalTweenStart = 0.0f;
  float _horizontalTweenStart = 0.0f;
  engine::Vector2 _startPosition{};
  bool _inHorizontalDrag = false;
  bool _inVerticalDrag = false;

  BOOST_DESCRIBE_CLASS(DragSplitter, (engine::Behaviour), (), (),
                       (VerticalTarget, HorizontalTarget, Threshold, RatioThreshold, TweenTime, LockDirection))
};
