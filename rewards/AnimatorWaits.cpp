#include "rewards/AnimatorWaits.h"

#include "common/Log.h"
#include "engine/animation/Animator.h"
#include "engine/routine/Waits.h"

namespace Corvane {

bool CanReachState(const engine::Ref<engine::Animator>& animator, const std::string& state, int32_t layer) {
  if (!animator || !animator->isInitialized()) return false;
  if (animator->HasState(layer, engine::Animator::StringToHash(state))) return true;
  Tolvar::Log::Warn("Rewards", "Animator " + animator->gameObject().name() + " has no state " + state);
  return false;
}

engine::Routine WaitForState(engine::Ref<engine::Animator> animator, std::string state, int32_t layer) {
  if (!CanReachState(animator, state, layer)) co_return;
  while (animator && animator->currentStateName(layer) != state) co_await engine::NextFrame{};
}

engine::Routine WaitForStateEnd(engine::Ref<engine::Animator> animator, std::string state, int32_t layer) {
  if (!CanReachState(animator, state, layer)) co_return;
  while (animator) {
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layer);
    const float speed = info.speed * info.speedMultiplier;
    if (animator->currentStateName(layer) == state && (speed <= 0.0f || info.normalizedTime / speed > 1.0f))
      break;
    co_await engine::NextFrame{};
  }
}

void FireTrigger(const engine::Ref<engine::Animator>& animator, const char* trigger) {
  if (!animator) return;
  animator->ResetTrigger(trigger);
  animator->SetTrigger(trigger);
}

}  // namespace Corvane
