#pragma once

#include <boost/describe/class.hpp>

#include "engine/ui/CanvasScaler.h"

namespace Corvane {

class ResolutionMonitor;

// A canvas scaler whose scale-with-screen-size mode lays the UI out for the
// part of the screen the game uses (the resolution monitor's trimmed area)
// rather than for the whole screen; without a monitor it scales as the
// plain scaler does. Main thread only.
class TrimmedCanvasScaler : public engine::CanvasScaler {
 public:
  static constexpr float kLogBase = 2;

  engine::Ref<ResolutionMonitor> _resolutionMonitor;

  // The scale factor for a trimmed area of (w, h) under the current mode.
  float ScaleFactorFor(float w, float h) const;

 protected:
  void HandleScaleWithScreenSize() override;

 private:
  BOOST_DESCRIBE_CLASS(TrimmedCanvasScaler, (engine::CanvasScaler), (), (), (_resolutionMonitor))
};

}  // namespace Corvane
