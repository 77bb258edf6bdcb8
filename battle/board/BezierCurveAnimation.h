#pragma once

#include <functional>
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class Transform;
}

namespace Corvane {

// Moves its object along a cubic Bezier path from a start transform's pose
// to an end pose over a time on the scaled game clock. Pos1 offsets the first
// control point from the start, Pos2 the second from the end; the owner sets
// both before each move. The move ends when its time is up, whatever the
// easing curve's value at 1: the start transform then takes the end pose and
// the callback runs. A new move halts the running one. Main thread only.
class BezierCurveAnimation : public engine::Behaviour {
 public:
  using Callback = std::function<void()>;

  engine::Vector3 Pos1;
  engine::Vector3 Pos2;

  void MoveObject(engine::Transform& startTransform, const engine::Transform& endTransform,
                  float completeTime, std::optional<engine::AnimationCurve> animationCurve,
                  Callback onComplete);
  void MoveObject(engine::Transform& startTransform, engine::Vector3 endPos, engine::Quaternion endRot,
                  float completeTime, std::optional<engine::AnimationCurve> animationCurve,
                  Callback onComplete);
  void Halt();
  bool IsMoving() const { return _coroutine && !_coroutine.done(); }

  static engine::Vector3 GetPointOnBezierCurve(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                               engine::Vector3 p3, float t);

 private:
  engine::Routine Move(engine::Ref<engine::Transform> start, engine::Vector3 endPos,
                       engine::Quaternion endRot, float completeTime,
                       std::optional<engine::AnimationCurve> curve, Callback onComplete);

  engine::RoutineHandle _coroutine;
};

}  // namespace Corvane
