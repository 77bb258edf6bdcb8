/*
 * Arranges child rectangles in rows, columns or grids, and reports how much room the arrangement
 * needs. A layout pass drives four steps in order: horizontal input, horizontal placement,
 * vertical input, vertical placement. The first step collects the participating children and the
 * later ones reuse that list, while each input step stores totals that row and column placement on
 * the same axis reads back. Positions are measured from the group's top left corner, with axis 0
 * running right and axis 1 running down. Property setters do no layout themselves: they go through
 * SetDirty, which asks LayoutRebuilder for a pass.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/FiniteValue.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutRebuilder.h"

ENGINE_TYPE(engine::LayoutGroup, engine::Behaviour, engine::ILayoutElement, engine::ILayoutGroup);
ENGINE_TYPE(engine::HorizontalOrVerticalLayoutGroup, engine::LayoutGroup);
ENGINE_TYPE(engine::HorizontalLayoutGroup, engine::HorizontalOrVerticalLayoutGroup);
ENGINE_TYPE(engine::VerticalLayoutGroup, engine::HorizontalOrVerticalLayoutGroup);
ENGINE_TYPE(engine::GridLayoutGroup, engine::LayoutGroup);

namespace engine {

namespace {
// Clamp as the layout math expects it: the lower bound wins when the bounds cross.
float ClampLowFirst(float v, float lo, float hi) {
  // std::clamp is undefined when lo exceeds hi, which happens here when a child's minimum is
  // larger than the group. With v 10, lo 50 and hi 30 the result is 50, so the child keeps its
  // minimum and overflows.
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

}  // namespace

// ---- LayoutGroup ----

RectTransform& LayoutGroup::rectTransform() const {
  RectTransform* rt = RectTransform::Of(transform());
  // Callers get a reference, so a missing RectTransform is added on the spot; this const method
  // can therefore change the object.
  if (!rt) rt = const_cast<GameObject&>(gameObject()).AddComponent<RectTransform>().get();
  return *rt;
}

// The new value is not compared with the old one, so setting the same padding again still asks for
// a layout pass.
void LayoutGroup::SetPadding(RectOffset p) {
  padding_ = p;
  SetDirty();
}
void LayoutGroup::SetChildAlignment(TextAnchor a) {
  childAlignment_ = a;
  SetDirty();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // The list is rebuilt only in this step. Derived groups must call this version before they read
  // rectChildren(), and the placement and vertical steps work on the same pointers.
  rectChildren_.clear();
  for (Transform* child : transform().children()) {
    RectTransform* rt = RectTransform::Of(*child);
    if (!rt || !child->gameObject().activeInHierarchy() || LayoutUtility::IgnoresLayout(child->gameObject()))
      continue;
    rectChildren_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int32_t axis) {
  // These totals include the group's padding. They serve twice: the width and height getters
  // report them to a parent group, and SetChildrenAlongAxis compares them with the actual size.
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int32_t axis) const {
  const auto a = static_cast<int32_t>(childAlignment_);
  // The anchor is a cell number in a 3x3 grid: the remainder gives the column and the quotient the
  // row, each turned into 0, 0.5 or 1. MiddleRight is 5, so it gives 1 horizontally and 0.5
  // vertically.
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding +
                         static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float available = rectTransform().rect().size()[axis];
  // The surplus is negative when the content is too large, and then centred content spills over
  // both sides. With a width of 200, padding of 10 left and right and content of 100, the surplus
  // is 80 and centring starts at 10 + 40 = 50.
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int32_t axis, float pos, float size,
                                    float scaleFactor) {
  // Starting from the current layout keeps the size and position of the other axis, which has its
  // own call.
  RectTransform::Layout l = rect.layout();
  l.anchorMin = l.anchorMax = Vector2::up();
  // With both anchors on one point, sizeDelta is the size itself and not a difference from the
  // parent's size.
  l.sizeDelta[axis] = size;
  // anchoredPosition locates the pivot, not the edge, so the pivot's share of the scaled size is
  // added. The vertical axis points up while pos counts down, hence the signs: pos 10, size 40,
  // pivot 0.5 and scale 1 give -10 - 20 = -30.
  l.anchoredPosition[axis] = axis == 0 ? pos + size * l.pivot[axis] * scaleFactor
                                       : -pos - size * (1.0f - l.pivot[axis]) * scaleFactor;
  rect.SetLayout(l);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform& rect, int32_t axis, float pos, float scaleFactor) {
  SetChildAlongAxis(rect, axis, pos, rect.sizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetDirty() {
  // Placing children changes rectangles, which can call back into groups while a pass is running.
  // Dropping those requests keeps a pass from queueing another one.
  if (!isActiveAndEnabled() || CanvasUpdateRegistry::IsRebuildingLayout()) return;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnDisable() {
  // Enabled components only take part, so mark from the parent: this group
  // no longer counts.
  if (Transform* p = transform().parent())
    if (RectTransform* rt = RectTransform::Of(*p)) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::OnRectTransformDimensionsChange() {
  if (!CanvasUpdateRegistry::IsRebuildingLayout()) SetDirty();
}

// ---- HorizontalOrVerticalLayoutGroup ----

#define LAYOUT_SETTER(Name, member)                          \
  void HorizontalOrVerticalLayoutGroup::Set##Name(bool on) { \
    member = on;                                             \
    SetDirty();                                              \
  }
LAYOUT_SETTER(ChildForceExpandWidth, childForceExpandWidth_)
LAYOUT_SETTER(ChildForceExpandHeight, childForceExpandHeight_)
LAYOUT_SETTER(ChildControlWidth, childControlWidth_)
LAYOUT_SETTER(ChildControlHeight, childControlHeight_)
LAYOUT_SETTER(ChildScaleWidth, childScaleWidth_)
LAYOUT_SETTER(ChildScaleHeight, childScaleHeight_)
LAYOUT_SETTER(ReverseArrangement, reverseArrangement_)
#undef LAYOUT_SETTER

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
  // Spacing is added to a running position, so a single NaN would reach the position of each child
  // after the first.
  if (!AcceptFinite(*this, "spacing", s)) return;
  spacing_ = s;
  SetDirty();
}

// Covers a spacing that was written to the field without going through SetSpacing.
void HorizontalOrVerticalLayoutGroup::OnFieldsSet() { KeepFinite(*this, "spacing", spacing_, 0.0f); }

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int32_t axis,
                                                    bool controlSize, bool childForceExpand, float& min,
                                                    float& preferred, float& flexible) const {
  // A child that keeps its own size reports it as both minimum and preferred, so the group can
  // neither shrink nor stretch its cell unless force expand adds flexibility below.
  if (!controlSize) {
    min = child.sizeDelta()[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // A child that already has a weight above 1 keeps it, so force expand does not level out
  // different weights.
  if (childForceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int32_t axis, bool isVertical) {
  const float combinedPadding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
  const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
  const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
  // True when the axis runs across the children: height for a row, width for a column. Across, the
  // largest child decides the total; along, the children add up.
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const auto& kids = rectChildren();
  for (RectTransform* child : kids) {
    float min = 0, preferred = 0, flexible = 0;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (useScale) {
      // The totals count the room a child takes up after scaling. The flexible weight is scaled
      // too, because placement multiplies the grown size by the scale again when it advances.
      const float s = child->transform().localScale()[axis];
      min *= s;
      preferred *= s;
      flexible *= s;
    }
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  if (!alongOtherAxis && !kids.empty()) {
    // The loop added a gap after each child, one more than there are between them. Three children
    // of 50 with spacing 10 and padding 20 give 20 + 180 - 10 = 190.
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  // Keeps the divisor of the interpolation in SetChildrenAlongAxis from going negative.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int32_t axis, bool isVertical) {
  const float size = rectTransform().rect().size()[axis];
  const bool controlSize = axis == 0 ? childControlWidth_ : childControlHeight_;
  const bool useScale = axis == 0 ? childScaleWidth_ : childScaleHeight_;
  const bool forceExpand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
  const float alignmentOnAxis = GetAlignmentOnAxis(axis);
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const float paddingOnAxis = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  // A copy, because reversing the arrangement must not reorder the list that the other steps
  // share.
  std::vector<RectTransform*> kids = rectChildren();
  if (alongOtherAxis) {
    const float innerSize = size - paddingOnAxis;
    for (RectTransform* child : kids) {
      float min = 0, preferred = 0, flexible = 0;
      GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
      const float scale = useScale ? child->transform().localScale()[axis] : 1.0f;
      // The child takes the inner size, but no less than its minimum and, unless flexible, no more
      // than its preferred size. With an inner size of 180 and a preferred size of 120, it gets
      // 120, or 180 when flexible.
      const float required = ClampLowFirst(innerSize, min, flexible > 0.0f ? size : preferred);
      const float start = GetStartOffset(axis, required * scale);
      if (controlSize) {
        SetChildAlongAxis(*child, axis, start, required, scale);
      } else {
        // The child keeps its size and is aligned inside its cell: a child of 60 in a cell of 100
        // moves by 20 when centred.
        const float offsetInCell = (required - child->sizeDelta()[axis]) * alignmentOnAxis;
        SetChildPositionAlongAxis(*child, axis, start + offsetInCell, scale);
      }
    }
    return;
  }
  // Affects only the axis along the children, since the other axis has returned by now.
  if (reverseArrangement_) std::reverse(kids.begin(), kids.end());
  float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
  float itemFlexibleMultiplier = 0.0f;
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0.0f) {
    // Spare room goes either to alignment or to growth. If no child is flexible, the whole block
    // is shifted; padding is taken off first because GetStartOffset adds it again. Otherwise it is
    // split by weight: 100 spare over weights 1 and 3 gives a multiplier of 25, so they grow by 25
    // and 75.
    if (GetTotalFlexibleSize(axis) == 0.0f)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - paddingOnAxis);
    else if (GetTotalFlexibleSize(axis) > 0.0f)
      itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  float minMaxLerp = 0.0f;
  // Shows how far the group has grown from its minimum to its preferred total; equal totals would
  // divide by zero. A size of 150 between 100 and 200 gives 0.5, so a child with minimum 20 and
  // preferred 60 gets 40.
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = std::clamp(
        (size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.0f, 1.0f);
  for (RectTransform* child : kids) {
    float min = 0, preferred = 0, flexible = 0;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    const float scale = useScale ? child->transform().localScale()[axis] : 1.0f;
    float childSize = min + (preferred - min) * minMaxLerp;
    childSize += flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(*child, axis, pos, childSize, scale);
    } else {
      const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
      SetChildPositionAlongAxis(*child, axis, pos + offsetInCell, scale);
    }
    // The scale applies to the child but not to the gap, matching the sums in CalcAlongAxis.
    pos += childSize * scale + spacing_;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // Must come first: CalcAlongAxis reads the child list that this call refills.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
// Runs on the child list collected by the horizontal step, so that step has to come earlier in the
// same pass.
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- GridLayoutGroup ----

void GridLayoutGroup::SetCellSize(Vector2 v) {
  if (!AcceptFinite(*this, "cellSize", v)) return;
  cellSize_ = v;
  SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 v) {
  if (!AcceptFinite(*this, "spacing", v)) return;
  spacing_ = v;
  SetDirty();
}
void GridLayoutGroup::OnFieldsSet() {
  KeepFinite(*this, "cellSize", cellSize_, Vector2{100.0f, 100.0f});
  KeepFinite(*this, "spacing", spacing_, Vector2{});
}
void GridLayoutGroup::SetStartCorner(Corner c) {
  startCorner_ = c;
  SetDirty();
}
void GridLayoutGroup::SetStartAxis(Axis a) {
  startAxis_ = a;
  SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
  constraint_ = c;
  SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int32_t n) {
  // The count is used as a divisor in the row and column math, so the setter raises zero and
  // negative values to 1.
  constraintCount_ = std::max(1, n);
  SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const auto count = static_cast<float>(rectChildren().size());
  int32_t minColumns = 0, preferredColumns = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    // Rounds up so that a partly filled column counts: 7 children in 3 rows need 3 columns. The
    // small subtraction keeps rounding noise above a whole quotient from adding an empty column.
    minColumns = preferredColumns =
        static_cast<int32_t>(std::ceil(count / static_cast<float>(constraintCount_) - 0.001f));
  } else {
    // One column is the least that can work, and the preferred shape is close to a square: 10
    // children ask for 4 columns.
    minColumns = 1;
    preferredColumns = static_cast<int32_t>(std::ceil(std::sqrt(count)));
  }
  const auto pad = static_cast<float>(padding_.horizontal());
  // Each column is counted with a gap and the last gap is taken off. The flexible size of -1
  // states no opinion, so a parent does not stretch the grid on its account.
  SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                        pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x,
                        -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const auto count = static_cast<int32_t>(rectChildren().size());
  int32_t minRows = 0;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = static_cast<int32_t>(
        std::ceil(static_cast<float>(count) / static_cast<float>(constraintCount_) - 0.001f));
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    // The row count depends on the final width, so this step is only right after the horizontal
    // placement has run. At width 320 without padding, cells of 100 with gaps of 10 fit 3 times,
    // and 7 children need 3 rows.
    const float width = rectTransform().rect().size().x;
    const int32_t cellCountX =
        std::max(1, static_cast<int32_t>(
                        std::floor((width - static_cast<float>(padding_.horizontal()) + spacing_.x + 0.001f) /
                                   (cellSize_.x + spacing_.x))));
    minRows = static_cast<int32_t>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
  }
  const float minSpace = static_cast<float>(padding_.vertical()) +
                         (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int32_t axis) {
  const auto& kids = rectChildren();
  const auto count = static_cast<int32_t>(kids.size());
  if (axis == 0) {
    // The horizontal step only sets sizes. Positions on both axes wait for the vertical step,
    // because the number of rows that fit depends on the height.
    for (RectTransform* child : kids) {
      RectTransform::Layout l = child->layout();
      l.anchorMin = l.anchorMax = Vector2::up();
      l.sizeDelta = cellSize_;
      child->SetLayout(l);
    }
    return;
  }
  const Vector2 size = rectTransform().rect().size();
  int32_t cellCountX = 1, cellCountY = 1;
  auto fit = [](float space, float cell, float gap) {
    if (cell + gap <= 0.0f) return INT_MAX;
    // One gap is added to the space because the last cell has none after it: 320 + 10 over 110
    // gives 3 cells. Even a space too small for one cell counts as 1.
    return std::max(1, static_cast<int32_t>(std::floor((space + gap + 0.001f) / (cell + gap))));
  };
  if (constraint_ == Constraint::FixedColumnCount) {
    cellCountX = constraintCount_;
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellCountY = constraintCount_;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    cellCountX = fit(size.x - static_cast<float>(padding_.horizontal()), cellSize_.x, spacing_.x);
    cellCountY = fit(size.y - static_cast<float>(padding_.vertical()), cellSize_.y, spacing_.y);
  }
  // Corner values hold two flags: the remainder is 1 for the right corners and the quotient is 1
  // for the lower ones.
  const int32_t cornerX = static_cast<int32_t>(startCorner_) % 2;
  const int32_t cornerY = static_cast<int32_t>(startCorner_) / 2;
  int32_t cellsPerMainAxis = 0, actualX = 0, actualY = 0;
  auto ceilDiv = [](int32_t a, int32_t b) { return b > 0 ? (a + b - 1) / b : 1; };
  if (startAxis_ == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Limits the block to cells in use, so that alignment works on what is visible. With room for
    // 5 columns and only 3 children, the block is 3 wide and 1 high.
    actualX = std::clamp(cellCountX, 1, std::max(1, count));
    actualY = std::clamp(cellCountY, 1, std::max(1, ceilDiv(count, cellsPerMainAxis)));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, std::max(1, count));
    actualX = std::clamp(cellCountX, 1, std::max(1, ceilDiv(count, cellsPerMainAxis)));
  }
  // A run of n cells has n - 1 gaps: 3 cells of 100 with gaps of 10 take 320.
  const Vector2 required{
      static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
      static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
  const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int32_t i = 0; i < count; ++i) {
    int32_t posX = 0, posY = 0;
    if (startAxis_ == Axis::Horizontal) {
      posX = i % cellsPerMainAxis;
      posY = i / cellsPerMainAxis;
    } else {
      posX = i / cellsPerMainAxis;
      posY = i % cellsPerMainAxis;
    }
    // Mirrors the index within the used block, not within all columns that would fit, so the first
    // child lands in the block's own corner. In a block 3 wide, column 0 becomes column 2.
    if (cornerX == 1) posX = actualX - 1 - posX;
    if (cornerY == 1) posY = actualY - 1 - posY;
    RectTransform& child = *kids[static_cast<std::size_t>(i)];
    // Both axes are written here, although this is the vertical step.
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(posX), cellSize_.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(posY), cellSize_.y);
  }
}

}  // namespace engine
