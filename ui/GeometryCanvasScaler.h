#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"

// Scales 3D or UI content to the rectangle it sits in: w and h are the
// rectangle's size over ReferenceResolution, and AspectMode decides how they
// combine; by default the transform is scaled uniformly by the smaller one.
// With ExpandChildren the direct children take the scale instead of this
// object. Main thread only.
class GeometryCanvasScaler : public engine::Behaviour {
 public:
  enum class AspectModes : int32_t {
    None = 0,
    WidthControlsHeight = 1,
    HeightControlsWidth = 2,
    FitInParent = 3,
    EnvelopeParent = 4
  };

  engine::Vector2 ReferenceResolution{100, 100};
  AspectModes AspectMode = AspectModes::FitInParent;
  bool ScaleZ = true;
  bool ExpandChildren = false;

  // Throws std::out_of_range naming "mode" for an aspect mode outside 0..4.
  void UpdateScale();

 protected:
  void OnEnable() override { UpdateScale(); }
  void OnRectTransformDimensionsChange() override { UpdateScale(); }
  void OnCanvasGroupChanged() override { UpdateScale(); }
  void OnCanvasHierarchyChanged() override { UpdateScale(); }
  void OnTransformChildrenChanged() override {
    if (ExpandChildren) UpdateScale();
  }

 private:
  BOOST_DESCRIBE_CLASS(GeometryCanvasScaler, (engine::Behaviour),
                       (ReferenceResolution, AspectMode, ScaleZ, ExpandChildren), (), ())
};

BOOST_DESCRIBE_ENUM(GeometryCanvasScaler::AspectModes, None, WidthControlsHeight, HeightControlsWidth,
                    FitInParent, EnvelopeParent)
