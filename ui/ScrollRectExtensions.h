#pragma once

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Corvane {

struct ScrollRectExtensions {
  // Scrolls a vertical scroll view just far enough that the element's top or
  // bottom edge meets the viewport's (the viewport is the scroll view's own
  // rectangle when none is set); an element inside the viewport, or a view
  // without content, does not scroll. The content's x stays.
  static void ScrollIntoViewVertical(engine::ScrollRect& scrollView, const engine::RectTransform& element);
};

}  // namespace Corvane
