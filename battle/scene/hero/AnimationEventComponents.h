#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "battle/scene/character/CharacterRigs.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/physics/Cloth.h"

namespace engine {
class AnimationClip;
class Animator;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Corvane {

// Relays a clip's "AnimationDone" event. The event starts with one empty
// handler, so raising it never meets an empty list.
class AnimEventReceiver : public engine::Behaviour {
 public:
  AnimEventReceiver();
  engine::Event<> AnimationDoneEvent;
  void AnimationDone() { AnimationDoneEvent(); }

  BOOST_DESCRIBE_CLASS(AnimEventReceiver, (engine::Behaviour), (AnimationDone), (), ())
};

// Tells its object's animator that the application runs in forced landscape:
// each time it is enabled, the boolean "Landscape" becomes true (never false).
class AnimatorLayoutSwitcher : public engine::Behaviour {
 public:
  // The animator of this object, cached on first use; absent, with the
  // error line "Layout Switcher: object is missing animator component", when
  // the object has none.
  engine::Ref<engine::Animator> ObjectAnimator();

 protected:
  void OnEnable() override;

 private:
  engine::Ref<engine::Animator> _objectAnimator;

  BOOST_DESCRIBE_CLASS(AnimatorLayoutSwitcher, (engine::Behaviour), (), (), ())
};

// Sets one animator parameter once per visit of its state: on entry, on
// exit, or once the state's normalized time passes _triggerTime. Integer,
// boolean and trigger parameters are set; a float one never is.
class SetAnimatorParam : public engine::StateMachineBehaviour {
 public:
  enum class Trigger : int32_t { None = 0, Enter = 1, Exit = 2, Time = 3 };

  Trigger _triggerAt = Trigger::None;
  float _triggerTime = 0.0f;
  engine::AnimatorControllerParameterType _paramType = engine::AnimatorControllerParameterType::Trigger;
  std::string _paramName;
  int32_t _intVal = 0;
  bool _boolVal = false;

  void SetAnimatorParamVal(engine::Animator& animator);
  bool Triggered() const { return _triggered; }

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info,
                    int32_t layer) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info,
                     int32_t layer) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int32_t layer) override;

 private:
  bool _triggered = false;

  BOOST_DESCRIBE_CLASS(SetAnimatorParam, (engine::StateMachineBehaviour),
                       (_triggerAt, _triggerTime, _paramType, _paramName, _intVal, _boolVal), (), ())
};
BOOST_DESCRIBE_ENUM(SetAnimatorParam::Trigger, None, Enter, Exit, Time)

// On the animated object of a combat weapon effect: releases the travelling
// effect from the attacker when the swing clip says so.
class CombatWeaponAnimationEvent : public engine::Behaviour {
 public:
  bool IsVFXParentedToPawn = false;

  void UpdateVFXList(engine::Ref<engine::ParticleSystem> system);
  // Detaches the remembered effect, keeping its world pose.
  void SetVFXParentToNull();

 private:
  engine::Ref<engine::ParticleSystem> _particleSystemToUnparent;

  BOOST_DESCRIBE_CLASS(CombatWeaponAnimationEvent, (engine::Behaviour),
                       (IsVFXParentedToPawn, SetVFXParentToNull), (), (_particleSystemToUnparent))
};

// The swing of a combat weapon effect, read by the pawn's combat effect.
class CombatWeaponAnimator : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> WeaponSwingAnimator;
  engine::Ref<engine::AnimationClip> WeaponSwingAnimationClip;
  engine::Ref<engine::Transform> ImpactVFXPosition;

  BOOST_DESCRIBE_CLASS(CombatWeaponAnimator, (engine::Behaviour),
                       (WeaponSwingAnimator, WeaponSwingAnimationClip, ImpactVFXPosition), (), ())
};

// Prop animators of a hero model that get the character's animator
// parameter writes as well.
class ReplicateAnimationForProps : public engine::Behaviour, public IPropAnimators {
 public:
  std::vector<engine::Ref<engine::Animator>> AnimatorReplicatedProps;

  std::vector<engine::Ref<engine::Animator>> ReplicatedAnimators() const override {
    return AnimatorReplicatedProps;
  }

  BOOST_DESCRIBE_CLASS(ReplicateAnimationForProps, (engine::Behaviour), (AnimatorReplicatedProps), (), ())
};

// Scales a cloth's simulation: each frame SimAmount changed, every vertex's
// maximum distance becomes SimAmount x its value at creation (collision
// sphere distances keep theirs). Without a cloth when it was created it
// does nothing.
class ClothControl : public engine::Behaviour {
 public:
  float SimAmount = 1.0f;
  engine::Ref<engine::Cloth> _cloth;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float _oldSimAmount = 1.0f;
  std::vector<engine::ClothSkinningCoefficient> _originalCoefficients;
  std::vector<engine::ClothSkinningCoefficient> _modifiedCoefficients;

  BOOST_DESCRIBE_CLASS(ClothControl, (engine::Behaviour), (SimAmount, _cloth), (), ())
};

}  // namespace Corvane
