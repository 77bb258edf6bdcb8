/*
 * Moves a card's visual part with two coroutines held in _transition and _drift. Grow starts both
 * at once, and Drift idles until the transition handle stops running, so they never write the
 * position in the same phase. Shrink and Rest go through Stop first, which leaves a single owner
 * of the pose.
 */
#include "battle/input/CardHoverMotion.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Waits.h"

namespace Corvane {

void CardHoverMotion::Stop() {
  if (_transition.running()) StopCoroutine(_transition);
  if (_drift.running()) StopCoroutine(_drift);
  _transition = {};
  _drift = {};
}

void CardHoverMotion::Grow(engine::Vector3 scale, engine::Vector3 target, engine::Quaternion facing) {
  if (!VisualElements) return;
  Stop();
  const engine::Vector3 way = target - VisualElements->localPosition();
  const float length = way.magnitude();
  // A card already at its target has no way to normalise: the zero direction avoids dividing by
  // zero and makes the drift stand still.
  const engine::Vector3 direction = length > 0.0f ? way / length : engine::Vector3::zero();
  _transition = StartCoroutine(TransitionTo(scale, target, facing, TransitionTime));
  _drift = StartCoroutine(Drift(DriftTime, direction));
}

void CardHoverMotion::Shrink() {
  if (!VisualElements) return;
  Stop();
  // The card's rotation is read once here, so a turn of the card during the shrink is not
  // followed.
  _transition = StartCoroutine(
      TransitionTo({1, 1, 1}, engine::Vector3::zero(), transform().rotation(), TransitionTime));
}

void CardHoverMotion::Rest() {
  // Stopped before the null check, so the routines end even when the visual part is gone.
  Stop();
  if (!VisualElements) return;
  VisualElements->SetLocalScale({1, 1, 1});
  VisualElements->SetLocalPosition(engine::Vector3::zero());
  VisualElements->SetRotation(transform().rotation());
}

engine::Routine CardHoverMotion::TransitionTo(engine::Vector3 newScale, engine::Vector3 newPos,
                                              engine::Quaternion newRot, float time) {
  const engine::Vector3 fromScale = VisualElements->localScale();
  const engine::Vector3 fromPos = VisualElements->localPosition();
  const engine::Quaternion fromRot = VisualElements->rotation();
  float elapsed = 0.0f;
  while (elapsed < time && VisualElements) {
    elapsed += engine::Time::deltaTime;
    // Halfway through the time a is 0.5, so a grow from scale 1 to 1.5 stands at 1.25.
    const float a = engine::Mathf::SmoothStep(0.0f, 1.0f, elapsed / time);
    VisualElements->SetLocalScale(engine::Vector3::Lerp(fromScale, newScale, a));
    VisualElements->SetLocalPosition(engine::Vector3::Lerp(fromPos, newPos, a));
    VisualElements->SetRotation(engine::Quaternion::Lerp(fromRot, newRot, a));
    co_await engine::NextFrame{};
  }
  // A zero time (or a transition cut short by the frame) ends on the target.
  if (VisualElements) {
    VisualElements->SetLocalScale(newScale);
    VisualElements->SetLocalPosition(newPos);
    VisualElements->SetRotation(newRot);
  }
}

engine::Routine CardHoverMotion::Drift(float time, engine::Vector3 direction) {
  while (_transition.running()) co_await engine::NextFrame{};
  if (!VisualElements) co_return;
  const engine::Vector3 start = VisualElements->localPosition();
  const engine::Vector3 target = start + direction * DriftMagnitude;
  float elapsed = 0.0f;
  while (elapsed < time && VisualElements) {
    const float k = engine::Mathf::Clamp01(DriftCurve.Evaluate(elapsed / time));
    // Placed before the frame is counted: with 20 equal frames and a linear curve the last placing
    // is at 19/20 of the way.
    VisualElements->SetLocalPosition(engine::Vector3::Lerp(start, target, k));
    elapsed += engine::Time::deltaTime;
    co_await engine::NextFrame{};
  }
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CardHoverMotion, engine::Behaviour);
