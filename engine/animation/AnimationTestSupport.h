#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace engine::test {

// Ordered record of animation calls ("idle.Enter", "int:7@3").
std::vector<std::string>& calls();

// A component with a field clips animate and methods clip events call; each
// call is recorded with its argument and the frame number.
class AnimTestReceiver : public Behaviour {
 public:
  float glow = 0.0f;
  float other = 0.0f;
  void AnimationDone();
  void TakeFloat(float v);
  void TakeInt(int32_t v);
  void TakeText(std::string v);
  BOOST_DESCRIBE_CLASS(AnimTestReceiver, (Behaviour),
                       (glow, other, AnimationDone, TakeFloat, TakeInt, TakeText), (), ())
};

// A state behaviour recording "<label>.Enter|Update|Exit" (with the layer
// when it is not 0).
class AnimTestStateProbe : public StateMachineBehaviour {
 public:
  std::string label;
  AnimatorControllerParameterType kind = AnimatorControllerParameterType::Trigger;
  int32_t visits = 0;  // enters seen by this copy
  void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int32_t layer) override;
  void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info, int32_t layer) override;
  void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int32_t layer) override;
  BOOST_DESCRIBE_CLASS(AnimTestStateProbe, (StateMachineBehaviour), (label, kind), (), ())
};

}  // namespace engine::test
