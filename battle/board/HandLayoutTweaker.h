#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "app/OrientationTweaker.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Corvane {

// The hand fan's tuning, one variant per orientation: a layout per hand size
// (entry n - 1 for n cards), the swipe limits and the opponent's draw curve.
class HandLayoutTweaker : public Drovask::Tweaker::OrientationTweaker {
 public:
  // Slot i of a layout: Positions[i] in the hand's local space and
  // Rotations[i] relative to the hand.
  struct Wrapper {
    std::vector<engine::Vector3> Positions;
    std::vector<engine::Quaternion> Rotations;
  };

  HandLayoutTweaker() = default;

  float CosineOfCastAngle = 0.5f;
  float CosineOfSimilarAngle = 0.85f;
  int32_t DragTotalDataPointCount = 5;
  int32_t DragDataPointCount = 2;
  std::vector<Wrapper> Locations;
  float InspectZone = 0.08f;  // fraction of the screen height from the bottom
  engine::Vector3 CurvePoint1, CurvePoint2;
  float CurveTotalTime = 1.0f;  // seconds at draw speed 1
  engine::AnimationCurve CurveAnimationCurve;

  engine::Ref<HandLayoutTweaker> Active();

  BOOST_DESCRIBE_CLASS(HandLayoutTweaker, (Drovask::Tweaker::OrientationTweaker),
                       (CosineOfCastAngle, CosineOfSimilarAngle, DragTotalDataPointCount, DragDataPointCount,
                        InspectZone, CurvePoint1, CurvePoint2, CurveTotalTime),
                       (), ())
};

}  // namespace Corvane
