#pragma once

#include <optional>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace engine

namespace Corvane {

// Places a 3D object where this UI rectangle is on screen, keeping the
// object's depth in front of the camera, and can copy the rectangle's scale
// or scale the object by the screen's aspect ratio against AspectRatio.
// Repositions when enabled and whenever the rectangle's size changes.
//
// The aspect factor multiplies the object's scale as it was when the
// positioner first placed it (or the rectangle's scale with ApplyScale),
// never the scale an earlier repositioning left, so repeated placements do
// not compound; an object put in AdjustableObj later starts from its own
// scale. Values that give no finite factor (a NaN AspectRatio) leave the
// scale alone, with one logged line. Main thread only.
class UIToTransformPositioner : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> Cam;
  engine::Ref<engine::Transform> AdjustableObj;
  bool ApplyPosition = true;
  bool ApplyScale = false;
  bool ApplyAspectRatioScale = false;
  // Width over height the object is made for (9:16).
  float AspectRatio = 0.5625f;
  float MinScale = 0.0f;
  float MaxScale = 1.0f;

  void Reposition();

 protected:
  void Start() override;
  void OnEnable() override { Reposition(); }
  void OnRectTransformDimensionsChange() override { Reposition(); }

 private:
  engine::Routine StartRoutine();

  engine::Ref<engine::RectTransform> _rect;
  std::optional<engine::Vector3> _baseScale;
  // The object _baseScale was taken from.
  engine::Ref<engine::Transform> _baseScaleOf;
  bool _reportedBadFactor = false;

  BOOST_DESCRIBE_CLASS(UIToTransformPositioner, (engine::Behaviour), (), (),
                       (Cam, AdjustableObj, ApplyPosition, ApplyScale, ApplyAspectRatioScale, AspectRatio,
                        MinScale, MaxScale))
};

}  // namespace Corvane
