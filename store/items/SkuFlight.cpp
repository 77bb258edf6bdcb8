/*
 * Runs a frame-by-frame move of a transform towards a fixed target while its scale changes;
 * FlyAndShrink is the same move with a target scale of zero.
 */
#include "store/items/SkuFlight.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/routine/Waits.h"

namespace Corvane {

namespace {

float Eased(const engine::AnimationCurve& curve, float t) {
  return curve.length() == 0 ? t : curve.Evaluate(t);
}

}  // namespace

engine::Routine FlyAndShrink(engine::Ref<engine::Transform> item, engine::Vector3 target,
                             engine::AnimationCurve x, engine::AnimationCurve y, engine::AnimationCurve z,
                             float seconds) {
  return FlyAndScale(std::move(item), target, engine::Vector3::zero(), std::move(x), std::move(y),
                     std::move(z), seconds);
}

engine::Routine FlyAndScale(engine::Ref<engine::Transform> item, engine::Vector3 target,
                            engine::Vector3 targetScale, engine::AnimationCurve x, engine::AnimationCurve y,
                            engine::AnimationCurve z, float seconds) {
  if (!item) co_return;
  const engine::Vector3 start = item->position();
  const engine::Vector3 startScale = item->localScale();
  float elapsed = 0.0f;
  // With seconds at 0 or below the loop is skipped and the item jumps straight to the end.
  while (elapsed < seconds) {
    const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
    // From x 10 to 30 at t 0.25 a keyless curve gives 10 + 20 * 0.25 = 15.
    item->SetPosition({start.x + (target.x - start.x) * Eased(x, t),
                       start.y + (target.y - start.y) * Eased(y, t),
                       start.z + (target.z - start.z) * Eased(z, t)});
    item->SetLocalScale(engine::Vector3::Lerp(startScale, targetScale, t));
    co_await engine::NextFrame{};
    // The item can be destroyed during the frame that was waited for.
    if (!item) co_return;
    elapsed += engine::Time::deltaTime;
  }
  // The last step in the loop stays short of t = 1, so the end values are set exactly here.
  item->SetPosition(target);
  item->SetLocalScale(targetScale);
}

}  // namespace Corvane
