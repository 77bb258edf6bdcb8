#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace Corvane {

class ResolutionMonitor;

// Keeps a HUD container inside the screen's safe area (notches, rounded
// corners), or at fixed offsets, and follows every change of the screen's
// dimensions once the application has started. Main thread only.
class HUDCanvasOffsetter : public engine::Behaviour {
 public:
  bool _overrideUIPrefs = false;
  // Canvas units: the lower-left offset and the inset of the upper-right corner.
  engine::Vector2 _maxOffsetOverride;
  engine::Vector2 _minOffsetOverride;
  // Its scale factor turns pixels into canvas units (1 without a canvas).
  engine::Ref<engine::Canvas> _canvas;

  void AdjustScreenOffset();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();

  engine::Ref<engine::RectTransform> _hudContainer;
  engine::Ref<ResolutionMonitor> _resolutionMonitor;

  BOOST_DESCRIBE_CLASS(HUDCanvasOffsetter, (engine::Behaviour), (), (),
                       (_overrideUIPrefs, _maxOffsetOverride, _minOffsetOverride, _canvas))
};

}  // namespace Corvane
