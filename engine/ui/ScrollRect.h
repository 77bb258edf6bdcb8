#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Scrolls its content inside the viewport (its own rectangle when no
// viewport is set) by dragging and by scroll events.
// - A drag moves the content with the pointer from where the drag began;
//   Clamped keeps the content covering the viewport; Elastic lets it go
//   past by a rubber-band amount and springs back over `elasticity`
//   seconds after release; Unrestricted lets it go anywhere.
// - A scroll event moves the content by scrollDelta x scrollSensitivity
//   (wheel up moves the content down; a single-axis rect takes the larger
//   component).
// - With inertia the content keeps its release velocity, decaying by
//   decelerationRate per second.
// - normalizedPosition is (0, 0) at the bottom-left of the content and
//   (1, 1) at its top-right; setting it scrolls there.
// onValueChanged reports normalizedPosition in LateUpdate of every frame
// in which the content or the viewport moved or changed size.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  ScrollRect() = default;

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  UIEvent<Vector2> onValueChanged;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }
  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  void StopMovement() { velocity_ = {}; }
  RectTransform* viewRect() const;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void UpdateBounds() const;
  Bounds ContentBounds() const;
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedPosition(float value, int32_t axis);
  void UpdatePrevData();
  static float RubberDelta(float overStretching, float viewSize);

  Vector2 velocity_{};
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocalCursor_{};
  Vector2 contentStartPosition_{};
  mutable Bounds viewBounds_{};
  mutable Bounds contentBounds_{};
  Bounds prevViewBounds_{};
  Bounds prevContentBounds_{};
  Vector2 prevPosition_{};
  bool hasPrev_ = false;

  BOOST_DESCRIBE_CLASS(ScrollRect, (Behaviour),
                       (content, viewport, horizontal, vertical, movementType, elasticity, inertia, decelerationRate,
                        scrollSensitivity),
                       (), ())
};

BOOST_DESCRIBE_ENUM(ScrollRect::MovementType, Unrestricted, Elastic, Clamped)

}  // namespace engine
