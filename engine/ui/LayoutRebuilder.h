#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

class ILayoutElement;

// The layout pass over a tree of rectangles, synchronous:
//   1 widths: every layout element reports its horizontal input, children
//     before parents (CalculateLayoutInputHorizontal);
//   2 widths are set, parents before children: on each object its self
//     controllers (fitters) first, then its groups (SetLayoutHorizontal);
//   3 and 4 the same for heights, so a height may depend on the width just
//     set (wrapped text).
// A subtree is walked only below objects that have a layout element or a
// group; disabled components take no part.
class LayoutRebuilder {
 public:
  // Runs the whole pass on the tree of layoutRoot now.
  static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
  // Queues a pass for the frame's canvas update, from the topmost
  // enclosing layout group (rect itself when it is not in a group).
  static void MarkLayoutForRebuild(RectTransform& rect);
};

// Sizes of a rectangle as its layout elements report them: per property the
// element with the highest priority that has an opinion (>= 0) wins, the
// largest value among equal priorities; no opinion gives the default (0).
// The preferred size is at least the minimum size.
struct LayoutUtility {
  static float GetMinSize(const RectTransform& rect, int32_t axis);
  static float GetPreferredSize(const RectTransform& rect, int32_t axis);
  static float GetFlexibleSize(const RectTransform& rect, int32_t axis);
  static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
  static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
  static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
  static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }
  static float GetLayoutProperty(const RectTransform& rect, float (*property)(const ILayoutElement&),
                                 float defaultValue);
  // An active and enabled layout ignorer on the object asks to be left out.
  static bool IgnoresLayout(const GameObject& g);
};

}  // namespace engine
