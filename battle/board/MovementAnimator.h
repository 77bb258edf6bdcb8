#pragma once

#include <optional>

#include "engine/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/RoutineHandle.h"

namespace Corvane {

// Moves its object to a world position over a time on the scaled game clock,
// each axis along its own curve (evaluated at the progress 0 to 1), and
// optionally turns its local rotation along the way. A new move halts the
// running one. Main thread only.
class MovementAnimator : public engine::Behaviour {
 public:
  void MoveToPosition(engine::Vector3 position, engine::AnimationCurve curveX, engine::AnimationCurve curveY,
                      engine::AnimationCurve curveZ, float totalTime,
                      std::optional<engine::Quaternion> rotation = std::nullopt);
  void Halt();
  bool AtLocation() const { return !_moveCoroutine || _moveCoroutine.done(); }
  float Percent() const { return _percent; }

 private:
  engine::Routine Move(engine::Vector3 position, engine::AnimationCurve curveX, engine::AnimationCurve curveY,
                       engine::AnimationCurve curveZ, float totalTime,
                       std::optional<engine::Quaternion> rotation);

  engine::RoutineHandle _moveCoroutine;
  float _percent = 0.0f;
  engine::Vector3 _startPosition;
  engine::Vector3 _deltaPosition;
  engine::Quaternion _startRotation = engine::Quaternion::identity();
};

}  // namespace Corvane
