/*
 * Moves an object with a coroutine that sets the position each frame to the start plus the delta,
 * scaled per axis by its curve. MoveToPosition halts a running move before it starts the next,
 * because progress, start and delta are members that successive moves share. The stored handle
 * tells AtLocation whether a move is under way, and Move empties it as its last step.
 */
#include "battle/board/MovementAnimator.h"

#include <utility>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Waits.h"

namespace Corvane {

void MovementAnimator::MoveToPosition(engine::Vector3 position, engine::AnimationCurve curveX,
                                      engine::AnimationCurve curveY, engine::AnimationCurve curveZ,
                                      float totalTime, std::optional<engine::Quaternion> rotation) {
  Halt();
  engine::RoutineHandle handle = StartCoroutine(
      Move(position, std::move(curveX), std::move(curveY), std::move(curveZ), totalTime, rotation));
  // A handle that is already done is not stored, so the field stays empty as Halt left it.
  if (!handle.done()) _moveCoroutine = handle;
}

void MovementAnimator::Halt() {
  if (_moveCoroutine) {
    StopCoroutine(_moveCoroutine);
    _moveCoroutine = {};
  }
}

engine::Routine MovementAnimator::Move(engine::Vector3 position, engine::AnimationCurve curveX,
                                       engine::AnimationCurve curveY, engine::AnimationCurve curveZ,
                                       float totalTime, std::optional<engine::Quaternion> rotation) {
  _percent = 0.0f;
  _startPosition = transform().position();
  _deltaPosition = position - _startPosition;
  if (rotation) _startRotation = transform().localRotation();
  const float startTime = engine::Time::time;
  for (;;) {
    // Tested a frame after progress reaches 1: the curves are applied at 1 first, then the exact
    // target is set, which corrects a curve that doesn't end at 1.
    if (_percent >= 1.0f) {
      transform().SetPosition(position);
      break;
    }
    // A total time of 0 or less jumps to 1 and avoids the division; 0.5 seconds into a 2 second
    // move gives 0.25.
    _percent = totalTime > 0.0f ? engine::Mathf::Clamp01((engine::Time::time - startTime) / totalTime) : 1.0f;
    transform().SetPosition(_startPosition + engine::Vector3(_deltaPosition.x * curveX.Evaluate(_percent),
                                                             _deltaPosition.y * curveY.Evaluate(_percent),
                                                             _deltaPosition.z * curveZ.Evaluate(_percent)));
    if (rotation) transform().SetLocalRotation(engine::Quaternion::Lerp(_startRotation, *rotation, _percent));
    co_await engine::NextFrame{};
  }
  _moveCoroutine = {};
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::MovementAnimator, engine::Behaviour);
