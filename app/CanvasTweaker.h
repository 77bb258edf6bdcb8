#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "common/OrientationTweaker.h"
#include "engine/Behaviour.h"
#include "engine/ui/CanvasScaler.h"

namespace Corvane::UI {

// Canvas-scaler settings per orientation: the template scaler's settings
// are copied onto a canvas's scaler.
class CanvasTweaker : public Drovask::Tweaker::OrientationTweaker {
 public:
  CanvasTweaker() = default;

  // The template of the settings.
  engine::Ref<engine::CanvasScaler> _scaler;

  // The orientation choice when it is a canvas variant, else this asset.
  engine::Ref<CanvasTweaker> Active();
  // Copies scale factor, screen match mode, reference resolution, match,
  // default sprite DPI, fallback screen DPI, dynamic pixels per unit,
  // physical unit, reference pixels per unit and UI scale mode, in that order.
  void Apply(engine::CanvasScaler& target) const;

 private:
  BOOST_DESCRIBE_CLASS(CanvasTweaker, (Drovask::Tweaker::OrientationTweaker), (_scaler), (), ())
};

// Applies the active canvas variant of _source to each of _scalers once,
// when it starts; later orientation changes do not reach it.
class ApplyCanvasScaler : public engine::Behaviour {
 public:
  engine::Ref<CanvasTweaker> _source;
  std::vector<engine::Ref<engine::CanvasScaler>> _scalers;

  void Apply();

 protected:
  void Start() override { Apply(); }

 private:
  BOOST_DESCRIBE_CLASS(ApplyCanvasScaler, (engine::Behaviour), (_source, _scalers), (), ())
};

}  // namespace Corvane::UI
