/*
 * Mirrors a toggle's on/off state into an animator bool, with an optional trigger fired for
 * instant changes.
 */
#include "ui/ToggleAnimator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"

ENGINE_TYPE(Corvane::UI::ToggleAnimator, Corvane::UI::ToggleBase);

namespace Corvane::UI {

void ToggleAnimator::OnEnable() {
  if (!_animator) _animator = GetComponentInChildren<engine::Animator>();
  if (_animator) {
    const auto& parameters = _animator->parameters();
    _hasImmediate = std::any_of(
        parameters.begin(), parameters.end(),
        [this](const engine::AnimatorControllerParameter& p) { return p.name == _immediateTrigger; });
  }
  // Comes last because the base calls PlayEffect, which needs the animator and _hasImmediate.
  ToggleBase::OnEnable();
}

void ToggleAnimator::PlayEffect(bool instant) {
  if (!_animator) return;
  if (_hasImmediate) {
    // Clears a trigger still pending from an earlier instant change, so this one can animate.
    _animator->ResetTrigger(_immediateTrigger);
    if (instant) _animator->SetTrigger(_immediateTrigger);
  }
  _animator->SetBool(_toggleState, isOn());
}

}  // namespace Corvane::UI
