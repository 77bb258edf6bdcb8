#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class Transform;
}

namespace Corvane {

// The motion of a hovered hand card's visual part: it grows to its hover
// scale and place while turning to the camera (a smooth step over the
// transition time), then drifts slowly along the way it rose (the drift
// curve over the drift time); on exit it shrinks back to its rest pose
// (scale 1, local origin) under the card's own rotation. A new grow or
// shrink stops the running transition and drift. The card's root stays in
// the hand. Main thread only; the routines run on the scaled game clock.
class CardHoverMotion : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> VisualElements;
  float TransitionTime = 0.15f;  // seconds
  float DriftTime = 3.0f;        // seconds
  float DriftMagnitude = 0.1f;
  engine::AnimationCurve DriftCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  // target: the local position the card rises to; facing: the camera's
  // world rotation.
  void Grow(engine::Vector3 scale, engine::Vector3 target, engine::Quaternion facing);
  void Shrink();
  // At once in the rest pose, the routines stopped: the card's hover is
  // switched off (a drag took the card).
  void Rest();
  bool Transitioning() const { return _transition.running(); }
  bool Drifting() const { return _drift.running(); }

 protected:
  void OnDisable() override { Stop(); }

 private:
  void Stop();
  engine::Routine TransitionTo(engine::Vector3 newScale, engine::Vector3 newPos, engine::Quaternion newRot,
                               float time);
  engine::Routine Drift(float time, engine::Vector3 direction);

  engine::RoutineHandle _transition, _drift;

 public:
  BOOST_DESCRIBE_CLASS(CardHoverMotion, (engine::Behaviour),
                       (VisualElements, TransitionTime, DriftTime, DriftMagnitude, DriftCurve), (), ())
};

}  // namespace Corvane
