/*
 * Components that let animation clips and states act on a hero's objects: relaying a clip's end,
 * writing animator parameters, releasing an effect from its pawn and scaling cloth. The state
 * callbacks of SetAnimatorParam all go through one setter guarded by a flag that lasts one visit.
 * ClothControl records its cloth in Awake and computes later changes from that record.
 */
#include "battle/scene/hero/AnimationEventComponents.h"

#include <cmath>
#include <limits>

#include "common/Log.h"
#include "common/SceneOverrides.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"

ENGINE_TYPE(Corvane::AnimEventReceiver, engine::Behaviour);
ENGINE_TYPE(Corvane::AnimatorLayoutSwitcher, engine::Behaviour);
ENGINE_TYPE(Corvane::SetAnimatorParam, engine::StateMachineBehaviour);
ENGINE_TYPE(Corvane::CombatWeaponAnimationEvent, engine::Behaviour);
ENGINE_TYPE(Corvane::CombatWeaponAnimator, engine::Behaviour);
ENGINE_TYPE(Corvane::ReplicateAnimationForProps, engine::Behaviour);
ENGINE_TYPE(Corvane::ClothControl, engine::Behaviour);

namespace Corvane {

AnimEventReceiver::AnimEventReceiver() {
  AnimationDoneEvent.Add([] {});
}

engine::Ref<engine::Animator> AnimatorLayoutSwitcher::ObjectAnimator() {
  // A failed search is not remembered, so each call searches again, finds an animator added since,
  // or logs the error once more.
  if (!_objectAnimator) _objectAnimator = gameObject().GetComponent<engine::Animator>();
  if (!_objectAnimator)
    Tolvar::Log::Error("AnimationEventComponents", "Layout Switcher: object is missing animator component");
  return _objectAnimator;
}

void AnimatorLayoutSwitcher::OnEnable() {
  if (!Tolvar::SceneOverrides::IsLandscapeMode()) return;
  if (auto animator = ObjectAnimator()) animator->SetBool("Landscape", true);
}

void SetAnimatorParam::SetAnimatorParamVal(engine::Animator& animator) {
  if (_triggered) return;
  using Type = engine::AnimatorControllerParameterType;
  switch (_paramType) {
    case Type::Int:
      animator.SetInteger(_paramName, _intVal);
      break;
    case Type::Bool:
      animator.SetBool(_paramName, _boolVal);
      break;
    case Type::Trigger:
      animator.SetTrigger(_paramName);
      break;
    default:
      break;
  }
  // The visit counts as done even for a float parameter, for which nothing was written.
  _triggered = true;
}

void SetAnimatorParam::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int32_t) {
  if (_triggerAt == Trigger::Enter) SetAnimatorParamVal(animator);
}

void SetAnimatorParam::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info,
                                     int32_t) {
  // The comparison is strict: with _triggerTime 0.5, an update at exactly 0.5 does nothing and one
  // at 0.75 writes. Later updates still pass the test, and only the flag stops them.
  if (_triggerAt == Trigger::Time && info.normalizedTime > _triggerTime) SetAnimatorParamVal(animator);
}

void SetAnimatorParam::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int32_t) {
  if (_triggerAt == Trigger::Exit) SetAnimatorParamVal(animator);
  // Must come after the exit write, which sets the flag itself; cleared earlier, the flag would
  // stay set and block the next visit.
  _triggered = false;
}

void CombatWeaponAnimationEvent::UpdateVFXList(engine::Ref<engine::ParticleSystem> system) {
  // Holds one system at a time, so only the last one handed over gets detached.
  _particleSystemToUnparent = std::move(system);
  IsVFXParentedToPawn = true;
}

void CombatWeaponAnimationEvent::SetVFXParentToNull() {
  if (_particleSystemToUnparent) _particleSystemToUnparent->transform().SetParent(nullptr, true);
  IsVFXParentedToPawn = false;
}

void ClothControl::Awake() {
  if (_cloth) _originalCoefficients = _cloth->coefficients();
  // The copy also carries the collision sphere distances, which Update leaves as they are.
  _modifiedCoefficients = _originalCoefficients;
  // The starting amount counts as already seen, so the cloth stays untouched until the amount
  // changes.
  _oldSimAmount = SimAmount;
}

void ClothControl::Update() {
  // The tolerance is the smallest positive float, so practically every change gets through.
  if (std::fabs(SimAmount - _oldSimAmount) <= std::numeric_limits<float>::denorm_min()) return;
  _oldSimAmount = SimAmount;
  // Nothing was recorded (no cloth when created): nothing to scale, and an
  // empty list would be refused by a cloth that has vertices.
  if (_originalCoefficients.empty()) return;
  // Scaling from the recorded values keeps changes reversible: a distance of 2 becomes 1 at amount
  // 0.5, 0 at amount 0, and 2 again at amount 1.
  for (std::size_t i = 0; i < _modifiedCoefficients.size(); ++i)
    _modifiedCoefficients[i].maxDistance = SimAmount * _originalCoefficients[i].maxDistance;
  if (_cloth) _cloth->SetCoefficients(_modifiedCoefficients);
}

}  // namespace Corvane
