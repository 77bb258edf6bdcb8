/*
 * Scrolls a view by comparing the vertical extents of the element and the viewport, both converted
 * from world corners to the viewport's local space so that they can be subtracted directly. The
 * difference at the edge that sticks out moves the content's anchored position.
 */
#include "ui/ScrollRectExtensions.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Corvane {
namespace {

struct Span {
  float bottom, top;
};

// The rectangle's vertical extent in the viewport's local space.
Span SpanIn(const engine::RectTransform& rect, const engine::Transform& viewport) {
  const auto corners = rect.GetWorldCorners();
  const float bottom = viewport.InverseTransformPoint(corners[0]).y;
  const float top = viewport.InverseTransformPoint(corners[1]).y;
  return {bottom, top};
}

}  // namespace

void ScrollRectExtensions::ScrollIntoViewVertical(engine::ScrollRect& scrollView,
                                                  const engine::RectTransform& element) {
  if (!scrollView.content) return;
  engine::Ref<engine::RectTransform> viewport = scrollView.viewport;
  if (!viewport) viewport = scrollView.GetComponent<engine::RectTransform>();
  if (!viewport) return;
  const Span v = SpanIn(*viewport, viewport->transform());
  const Span e = SpanIn(element, viewport->transform());
  engine::Vector2 position = scrollView.content->anchoredPosition();
  // The top is tested first, so an element sticking out at both ends is aligned by its top. With a
  // viewport top of 100 and an element top of 130, the content moves down by 30.
  if (v.top < e.top) {
    position.y -= e.top - v.top;
  } else if (v.bottom > e.bottom) {
    position.y += std::fabs(e.bottom - v.bottom);
  } else {
    return;
  }
  scrollView.content->SetAnchoredPosition(position);
}

}  // namespace Corvane
