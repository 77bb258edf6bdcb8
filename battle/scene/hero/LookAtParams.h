#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "battle/scene/hero/PointOfInterest.h"
#include "engine/DataAsset.h"
#include "engine/math/AnimationCurve.h"

namespace Corvane {

// The designer curves of a hero's looks: those used when a look starts and
// when it stops. Each curve blends from 0 (the old view direction) to 1 (the
// target) over time; the curve times are the last key times (set by
// Initialize, which loading runs).
class LookAtParams : public engine::DataAsset {
 public:
  struct CurveDef {
    float BlinkChance = 0.8f;  // chance of one blink when a look with this curve begins
    PointOfInterest::LookAtType Type = PointOfInterest::LookAtType::Direct;
    engine::AnimationCurve HeadMovement;
    engine::AnimationCurve EyeMovement;

    float HeadCurveTime() const { return _headCurveTime; }
    void SetHeadCurveTime(float t) { _headCurveTime = t; }
    float EyeCurveTime() const { return _eyeCurveTime; }
    void SetEyeCurveTime(float t) { _eyeCurveTime = t; }
    // Both times from the curves' last keys (0 for a curve without keys).
    void Initialize();

    float _headCurveTime = 0.0f;
    float _eyeCurveTime = 0.0f;
  };

  std::vector<CurveDef> StartCurves;
  std::vector<CurveDef> StopCurves;

  // Initialize on every curve.
  void InitializeCurves();

 protected:
  void OnEnable() override { InitializeCurves(); }

  BOOST_DESCRIBE_CLASS(LookAtParams, (engine::DataAsset), (StartCurves, StopCurves), (), ())
};
BOOST_DESCRIBE_STRUCT(LookAtParams::CurveDef, (), (BlinkChance, Type, HeadMovement, EyeMovement))

}  // namespace Corvane
