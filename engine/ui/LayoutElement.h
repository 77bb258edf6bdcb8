#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class RectTransform;

// Sizes set by hand for the layout of its object (-1: no opinion), with
// priority 1 so it wins over the sizes graphics report; ignoreLayout takes
// the object out of its parent group's layout. Changes queue a layout pass.
// A NaN or infinite size is refused with an error line (a setter keeps the
// size it had; a template's field has no opinion).
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  LayoutElement() = default;

  bool ignoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool on);
  float minWidth() const override { return minWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredWidth() const override { return preferredWidth_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int32_t layoutPriority() const override { return layoutPriority_; }
  void SetMinWidth(float v);
  void SetMinHeight(float v);
  void SetPreferredWidth(float v);
  void SetPreferredHeight(float v);
  void SetFlexibleWidth(float v);
  void SetFlexibleHeight(float v);
  void SetLayoutPriority(int32_t p);
  void OnFieldsSet() override;

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnTransformParentChanged() override { SetDirty(); }

 private:
  void SetDirty();
  void SetSize(float& member, float v, const char* field);
  bool ignoreLayout_ = false;
  float minWidth_ = -1.0f;
  float minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f;
  float preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f;
  float flexibleHeight_ = -1.0f;
  int32_t layoutPriority_ = 1;

  BOOST_DESCRIBE_CLASS(LayoutElement, (Behaviour), (), (),
                       (ignoreLayout_, minWidth_, minHeight_, preferredWidth_, preferredHeight_,
                        flexibleWidth_, flexibleHeight_, layoutPriority_))
};

// Sizes its own rectangle from what its layout elements report (a group's
// totals, a text's preferred size), per axis.
class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
 public:
  enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  ContentSizeFitter() = default;
  FitMode horizontalFit() const { return horizontalFit_; }
  FitMode verticalFit() const { return verticalFit_; }
  void SetHorizontalFit(FitMode m);
  void SetVerticalFit(FitMode m);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnRectTransformDimensionsChange() override;

 private:
  void Fit(int32_t axis);
  void SetDirty();
  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;

  BOOST_DESCRIBE_CLASS(ContentSizeFitter, (Behaviour), (), (), (horizontalFit_, verticalFit_))
};

BOOST_DESCRIBE_ENUM(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize)

}  // namespace engine
