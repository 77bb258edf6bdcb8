/*
 * Runs one pose animation at a time as a coroutine on the behaviour. Both MoveObject forms end in
 * the same path: halt the old run, start Move, keep its handle. Move samples the curve and the
 * rotation once a frame from a time fraction, then hands the end pose to the start transform and
 * calls back. The stored handle is what Halt stops and IsMoving reads.
 */
#include "battle/board/BezierCurveAnimation.h"

#include <utility>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Waits.h"

namespace Corvane {

void BezierCurveAnimation::MoveObject(engine::Transform& startTransform,
                                      const engine::Transform& endTransform, float completeTime,
                                      std::optional<engine::AnimationCurve> animationCurve,
                                      Callback onComplete) {
  // The end pose is read here once, so a later move of endTransform does not bend the path.
  MoveObject(startTransform, endTransform.position(), endTransform.rotation(), completeTime,
             std::move(animationCurve), std::move(onComplete));
}

void BezierCurveAnimation::MoveObject(engine::Transform& startTransform, engine::Vector3 endPos,
                                      engine::Quaternion endRot, float completeTime,
                                      std::optional<engine::AnimationCurve> animationCurve,
                                      Callback onComplete) {
  Halt();
  engine::RoutineHandle handle = StartCoroutine(
      Move(&startTransform, endPos, endRot, completeTime, std::move(animationCurve), std::move(onComplete)));
  // StartCoroutine runs the routine up to its first wait, so a move that ended there leaves no
  // handle behind.
  if (!handle.done()) _coroutine = handle;
}

void BezierCurveAnimation::Halt() {
  if (_coroutine) {
    StopCoroutine(_coroutine);
    _coroutine = {};
  }
}

engine::Vector3 BezierCurveAnimation::GetPointOnBezierCurve(engine::Vector3 p0, engine::Vector3 p1,
                                                            engine::Vector3 p2, engine::Vector3 p3, float t) {
  const float u = 1.0f - t;
  // The four weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
  return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

engine::Routine BezierCurveAnimation::Move(engine::Ref<engine::Transform> start, engine::Vector3 endPos,
                                           engine::Quaternion endRot, float completeTime,
                                           std::optional<engine::AnimationCurve> curve, Callback onComplete) {
  if (!start) co_return;
  transform().SetPositionAndRotation(start->position(), start->rotation());
  const engine::Vector3 p0 = start->position();
  const engine::Vector3 p1 = p0 + Pos1;
  const engine::Vector3 p2 = endPos + Pos2;
  const engine::Vector3 p3 = endPos;
  const engine::Quaternion startRot = start->rotation();
  const float startTime = engine::Time::time;
  // The end is decided on the time fraction, before easing: an easing curve
  // that stays below 1 would otherwise never let the move end.
  float timeFraction = 0.0f;
  for (;;) {
    if (timeFraction >= 1.0f) break;
    // With completeTime 2 and 0.5 seconds gone this gives 0.25. Zero or negative times give 1 at
    // once, which avoids the division.
    timeFraction =
        completeTime > 0.0f ? engine::Mathf::Clamp01((engine::Time::time - startTime) / completeTime) : 1.0f;
    const float percent = curve ? curve->Evaluate(timeFraction) : timeFraction;
    transform().SetPosition(GetPointOnBezierCurve(p0, p1, p2, p3, percent));
    transform().SetRotation(engine::Quaternion::Lerp(startRot, endRot, percent));
    co_await engine::NextFrame{};
    // The start transform may be destroyed during the wait; the move then ends without the
    // callback.
    if (!start) co_return;
  }
  start->SetPositionAndRotation(endPos, endRot);
  if (onComplete) onComplete();
  _coroutine = {};
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::BezierCurveAnimation, engine::Behaviour);
