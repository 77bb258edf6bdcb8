#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "battle/scene/character/CharacterRigs.h"
#include "engine/DataAsset.h"

namespace Corvane {

// The designer curves of a hero's looks: those used when a look starts and
// when it stops. Each curve blends from 0 (the old view direction) to 1 (the
// target) over time; the curve times are the last key times (set by
// Initialize, which loading runs). The character brain reads them as its
// look-at curve set.
class LookAtParams : public engine::DataAsset, public ILookAtCurveSource {
 public:
  using CurveDef = LookAtCurveDef;

  std::vector<CurveDef> StartCurves;
  std::vector<CurveDef> StopCurves;

  // Initialize on every curve.
  void InitializeCurves();
  // A copy of the curves with their times set.
  std::shared_ptr<const LookAtCurveSet> CurveSet() const override;

 protected:
  void OnEnable() override { InitializeCurves(); }

  BOOST_DESCRIBE_CLASS(LookAtParams, (engine::DataAsset), (StartCurves, StopCurves), (), ())
};

}  // namespace Corvane
