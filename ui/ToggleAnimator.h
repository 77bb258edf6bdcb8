#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "ui/ToggleBase.h"

namespace engine {
class Animator;
}

namespace Corvane::UI {

// Shows a toggle's state through an animator's bool parameter. Changes made
// at enable, start or by a group change first set the immediate trigger, so
// the animator jumps to the state; the player's changes animate. An
// animator without the immediate trigger only gets the bool.
class ToggleAnimator : public ToggleBase {
 public:
  // The first active animator on this object or below when not set.
  engine::Ref<engine::Animator> _animator;
  std::string _toggleState = "ToggleState";
  bool _hasImmediate = true;
  std::string _immediateTrigger = "Immediate";

  void PlayEffect(bool instant) override;

 protected:
  void OnEnable() override;

 private:
  BOOST_DESCRIBE_CLASS(ToggleAnimator, (ToggleBase), (), (),
                       (_animator, _toggleState, _hasImmediate, _immediateTrigger))
};

}  // namespace Corvane::UI
