#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/OrientationTweaker.h"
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
    BOOST_DESCRIBE_CLASS(Wrapper, (), (Positions, Rotations), (), ())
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

  // The tuning asset of a JSON file of its fields; none, with the reason in
  // `error`, when the file cannot be read, is not an object or has a field
  // that is unknown or of the wrong type.
  static engine::Ref<HandLayoutTweaker> Load(const std::string& path, std::string& error);

  BOOST_DESCRIBE_CLASS(HandLayoutTweaker, (Drovask::Tweaker::OrientationTweaker),
                       (CosineOfCastAngle, CosineOfSimilarAngle, DragTotalDataPointCount, DragDataPointCount,
                        Locations, InspectZone, CurvePoint1, CurvePoint2, CurveTotalTime,
                        CurveAnimationCurve),
                       (), ())
};

}  // namespace Corvane
