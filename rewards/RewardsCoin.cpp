/*
 * Flies a coin to its target while it shrinks and spins. MoveFadeScale notes the starting position
 * and scale once and derives each frame's values from them, so rounding does not add up. Target
 * and Prefs are read by the routine and should be set before it starts.
 */
#include "rewards/RewardsCoin.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(Corvane::RewardsPreferences, Tolvar::PrefScriptableObject);
ENGINE_TYPE(Corvane::RewardsCoin, engine::Behaviour);

namespace Corvane {

namespace {
engine::Vector3 Toward(engine::Vector3 from, engine::Vector3 to, float t) {
  return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t};
}
}  // namespace

engine::Routine RewardsCoin::MoveFadeScale() {
  rect = gameObject().GetComponent<engine::RectTransform>();
  engine::Transform& self = transform();
  const engine::Vector3 startScale = self.localScale();
  const engine::Vector3 startPosition = self.position();
  float moveTime = 0.0f;
  float spin = 0.0f;
  if (Prefs) {
    moveTime = Prefs->CoinMoveTime;
    spin = Prefs->RotationsPerSec;
  }
  float elapsed = 0.0f;
  while (true) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime;
    // May pass 1 on the last frame, as 1.05 s of 1 s gives 1.05, so the curve results are clamped
    // below.
    const float t = moveTime > 0.0f ? elapsed / moveTime : 1.0f;
    float move = t;
    float shrink = t;
    if (Prefs) {
      move = Prefs->CoinMoveCurve.Evaluate(t);
      shrink = Prefs->CoinScaleCurve.Evaluate(t);
    }
    // The target's position is read every frame, so a moving target is followed.
    if (Target) self.SetPosition(Toward(startPosition, Target->position(), std::clamp(move, 0.0f, 1.0f)));
    self.SetLocalScale(Toward(startScale, {0, 0, 0}, std::clamp(shrink, 0.0f, 1.0f)));
    // One rotation per second turns the coin 18 degrees in a frame of 0.05 s.
    self.Rotate({0, spin * 360.0f * engine::Time::deltaTime, 0});
    if (elapsed > moveTime) break;
  }
}

}  // namespace Corvane
