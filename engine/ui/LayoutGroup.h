#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Base of the layout groups: lays out the active child rectangles that do
// not ignore layout, inside its padding, aligned by childAlignment, and
// reports the total size they need as its own layout input. Setting a
// property, enabling, disabling, a child change or a size change queues a
// layout pass.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
 public:
  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset p);
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a);

  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
  RectTransform& rectTransform() const;

 protected:
  LayoutGroup() = default;
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int32_t axis);
  float GetTotalMinSize(int32_t axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int32_t axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int32_t axis) const { return totalFlexible_[axis]; }
  // Where content of this size (padding excluded) starts along the axis.
  float GetStartOffset(int32_t axis, float requiredSpaceWithoutPadding) const;
  float GetAlignmentOnAxis(int32_t axis) const;
  void SetChildAlongAxis(RectTransform& rect, int32_t axis, float pos, float size, float scaleFactor = 1.0f);
  void SetChildPositionAlongAxis(RectTransform& rect, int32_t axis, float pos, float scaleFactor = 1.0f);
  void SetDirty();

  void OnEnable() override { SetDirty(); }
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  void OnTransformChildrenChanged() override { SetDirty(); }

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;

 private:
  std::vector<RectTransform*> rectChildren_;
  Vector2 totalMin_{}, totalPreferred_{}, totalFlexible_{};

  BOOST_DESCRIBE_CLASS(LayoutGroup, (Behaviour), (), (padding_, childAlignment_), ())
};

// Children in a row (horizontal) or a column (vertical), spacing between
// (a NaN or infinite spacing is refused with an error line: a setter keeps
// the spacing it had, a template's field is 0).
// Along the other axis each child fills the inner size as far as its
// preferred size (or all of it when flexible). With childControl* the
// group sets the children's sizes from their layout sizes; otherwise it
// only places them. childForceExpand* makes every child flexible.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s);
  bool childForceExpandWidth() const { return childForceExpandWidth_; }
  bool childForceExpandHeight() const { return childForceExpandHeight_; }
  bool childControlWidth() const { return childControlWidth_; }
  bool childControlHeight() const { return childControlHeight_; }
  bool childScaleWidth() const { return childScaleWidth_; }
  bool childScaleHeight() const { return childScaleHeight_; }
  bool reverseArrangement() const { return reverseArrangement_; }
  void SetChildForceExpandWidth(bool on);
  void SetChildForceExpandHeight(bool on);
  void SetChildControlWidth(bool on);
  void SetChildControlHeight(bool on);
  void SetChildScaleWidth(bool on);
  void SetChildScaleHeight(bool on);
  void SetReverseArrangement(bool on);
  void OnFieldsSet() override;

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  void CalcAlongAxis(int32_t axis, bool isVertical);
  void SetChildrenAlongAxis(int32_t axis, bool isVertical);

  float spacing_ = 0.0f;
  bool childForceExpandWidth_ = true;
  bool childForceExpandHeight_ = true;
  bool childControlWidth_ = true;
  bool childControlHeight_ = true;
  bool childScaleWidth_ = false;
  bool childScaleHeight_ = false;
  bool reverseArrangement_ = false;

 private:
  void GetChildSizes(const RectTransform& child, int32_t axis, bool controlSize, bool childForceExpand,
                     float& min, float& preferred, float& flexible) const;

  BOOST_DESCRIBE_CLASS(HorizontalOrVerticalLayoutGroup, (LayoutGroup), (), (),
                       (spacing_, childForceExpandWidth_, childForceExpandHeight_, childControlWidth_,
                        childControlHeight_, childScaleWidth_, childScaleHeight_, reverseArrangement_))
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() = default;
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  BOOST_DESCRIBE_CLASS(HorizontalLayoutGroup, (HorizontalOrVerticalLayoutGroup), (), (), ())
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() = default;
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  BOOST_DESCRIBE_CLASS(VerticalLayoutGroup, (HorizontalOrVerticalLayoutGroup), (), (), ())
};

// Children in cells of one size, filled row by row (or column by column)
// from startCorner; constraint fixes the number of columns or rows,
// otherwise as many as fit. A NaN or infinite cell size or spacing is
// refused with an error line, as the other groups' spacing is.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
  enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  GridLayoutGroup() = default;
  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 v);
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 v);
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner c);
  Axis startAxis() const { return startAxis_; }
  void SetStartAxis(Axis a);
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint c);
  int32_t constraintCount() const { return constraintCount_; }
  // At least 1.
  void SetConstraintCount(int32_t n);
  void OnFieldsSet() override;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  void SetCellsAlongAxis(int32_t axis);

  Vector2 cellSize_{100.0f, 100.0f};
  Vector2 spacing_{};
  Corner startCorner_ = Corner::UpperLeft;
  Axis startAxis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int32_t constraintCount_ = 2;

  BOOST_DESCRIBE_CLASS(GridLayoutGroup, (LayoutGroup), (), (),
                       (cellSize_, spacing_, startCorner_, startAxis_, constraint_, constraintCount_))
};

BOOST_DESCRIBE_ENUM(GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight)
BOOST_DESCRIBE_ENUM(GridLayoutGroup::Axis, Horizontal, Vertical)
BOOST_DESCRIBE_ENUM(GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount)

}  // namespace engine
