#pragma once

#include <array>
#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/Component.h"
#include "engine/TypeCode.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class Transform;

// The rectangle of a UI object, placed relative to its parent's rectangle.
//
// Anchors are fractions (0..1) of the parent's rectangle; sizeDelta is the
// size beyond the anchors' span; the pivot (0..1 of this rectangle) is the
// point that anchoredPosition places relative to the anchor reference point
// (the anchors' span interpolated at the pivot). So, with a parent rectangle
// P in the parent's local space:
//   size        = (anchorMax - anchorMin) * P.size + sizeDelta
//   localPos.xy = P.min + P.size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//   rect        = (-pivot * size, size), in this object's local space
// A rectangle without a parent rectangle (a root, or under a plain object)
// takes a zero parent rectangle at the origin.
//
// Once placed, the position itself is the Transform's local position:
// moving the transform directly moves the rectangle. Changing anchors,
// pivot or size keeps anchoredPosition, and keeps the anchoredPosition of
// every rectangle below whose parent rectangle changes; each rectangle
// whose size changed tells the behaviours of its object
// (OnRectTransformDimensionsChange).
//
// Setting anchoredPosition_ by name (an animation curve of one member,
// "anchoredPosition_.x") moves a placed rectangle along the members set.
//
// Rectangles in a template keep the values they are given (anchoredPosition
// included) without placing their transform. A rectangle placed for the
// first time (a new copy, at its first use through this class) takes its
// anchoredPosition relative to its parent as it is then, unless its local
// position was set since the values were taken (a template "position", an
// Instantiate at a given pose): then that position stands. Moving a placed
// rectangle to another parent keeps its local position. Main thread only.
//
// rect() is computed once and kept until the rectangle's values or its
// parent's rectangle change (a change pushes the invalidation down the tree;
// any change of a parent anywhere, or of which object holds the parent
// rectangle, makes it compute again), so a layout pass costs time in
// proportion to the rectangles it places, however deep they are nested.
class RectTransform final : public Component {
 public:
  enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
  enum class Edge : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform() = default;

  // The rectangle component of t's object, or nullptr.
  static RectTransform* Of(const Transform& t);

  // After a set by name (a template, an override, an animation curve): a
  // placed rectangle takes the members of anchoredPosition_ the set changed
  // and keeps its live position on the others.
  void OnFieldsSet() override;

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition() const;
  Vector3 anchoredPosition3D() const;
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetAnchoredPosition3D(Vector3 v);
  // Moving one corner keeps the other in place.
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  // In this object's local space.
  Rect rect() const;
  // Corners in order bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  // Sets sizeDelta so that the rectangle has this size along the axis.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors on that parent edge, inset from it, with this size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The parent's rectangle (zero at the origin without one).
  Rect parentRect() const;
  RectTransform* parentRectTransform() const;

  // Several values at once: one re-placement of the tree below.
  struct Layout {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  };
  Layout layout() const;
  void SetLayout(const Layout& l);

 private:
  friend struct RectTransformUtility;
  Vector2 AnchorReference(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) const;
  void Change(const Layout& next);
  void ChangeOne(Vector2 Layout::*field, Vector2 v);
  // Puts the transform where the values say, the first time (see above),
  // and first those of the rectangles above it that were not placed yet.
  void Place() const;
  void PlaceAbove() const;
  void PlaceSelf() const;
  void Record(Vector2 anchoredPosition) const;
  // Drops the kept rect() of this rectangle and of those below it.
  void Invalidate() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  // The last anchoredPosition and local position known; copies start from them.
  mutable Vector2 anchoredPosition_{};
  mutable Vector2 lastLocal_{};
  // anchoredPosition_ as last recorded: a set by name that leaves a member
  // as it was does not move the rectangle along it.
  mutable Vector2 recorded_{};
  mutable bool placed_ = false;
  // The parent's rectangle as last found, trusted while the transform's
  // parent is still that one and the rectangle is alive.
  mutable const Transform* parentSeen_ = nullptr;
  mutable Ref<RectTransform> parentRect_;
  // rect() as last computed, with what it was computed from. Whenever a
  // rectangle's is valid, so is its parent rectangle's (rect() computes the
  // parent's first, and Invalidate goes down the tree), so Invalidate stops
  // at one already invalid.
  struct RectCache {
    bool valid = false;
    uint64_t hierarchy = 0;
    const RectTransform* parent = nullptr;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    Rect value;
  };
  mutable RectCache rect_;

  BOOST_DESCRIBE_CLASS(RectTransform, (Component), (), (),
                       (anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition_, lastLocal_))
};

// Screen points and rectangles. A null camera means a screen-space overlay
// canvas, whose world units are screen pixels.
struct RectTransformUtility {
  // Where the ray through the screen point meets the rectangle's plane, in
  // its local space; false when the ray is parallel to the plane or meets it
  // behind the camera.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const Camera* cam, Vector2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const Camera* cam, Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* cam);
  static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
};

}  // namespace engine

ENGINE_TYPE_EXTERN(engine::RectTransform);
