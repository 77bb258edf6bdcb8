/*
 * Poses an object from curves for position, rotation and scale. Init draws the random offsets and
 * zeroes the clock; LateUpdate advances the clock, samples the curves at one shared time and adds
 * those offsets, which a loop reuses because it does not go through Init.
 */
#include "battle/board/vfx_animatedTransform.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Random.h"

namespace Corvane {
namespace {
// The limit works in both directions: a max of 2 draws between -2 and 2.
float Draw(float max) { return engine::Random::Range(-max, max); }
}  // namespace

void vfx_animatedTransform::Init() {
  elapsedTime = 0;
  transform().SetLocalPosition({0, 0, 0});
  transform().SetLocalEulerAngles({0, 0, 0});
  m_fixedMaxRandomXTranslation = Draw(MaxRandomXTranslation);
  m_fixedMaxRandomYTranslation = Draw(MaxRandomYTranslation);
  m_fixedMaxRandomZTranslation = Draw(MaxRandomZTranslation);
  m_fixedMaxRandomXRotation = Draw(MaxRandomXRotation);
  m_fixedMaxRandomYRotation = Draw(MaxRandomYRotation);
  m_fixedMaxRandomZRotation = Draw(MaxRandomZRotation);
  m_fixedMaxRandomXScale = Draw(MaxRandomXScale);
  m_fixedMaxRandomYScale = Draw(MaxRandomYScale);
  m_fixedMaxRandomZScale = Draw(MaxRandomZScale);
}

void vfx_animatedTransform::LateUpdate() {
  elapsedTime += engine::Time::deltaTime;
  // With AnimationTime 2 and AnimationOffset 0.5 the clock runs to 2.5; at 1.75 the curves are
  // read at 0.25, since 2.25 wraps past 2.
  const float end = AnimationTime + AnimationOffset;
  if (elapsedTime < end) {
    // A zero animation time reads the curves at their start.
    const float u = AnimationTime > 0 ? std::fmod(GetTime() + AnimationOffset, AnimationTime) : 0.0f;
    engine::Transform& t = transform();
    t.SetLocalPosition({TranslateXCurve.Evaluate(u) + m_fixedMaxRandomXTranslation,
                        TranslateYCurve.Evaluate(u) + m_fixedMaxRandomYTranslation,
                        TranslateZCurve.Evaluate(u) + m_fixedMaxRandomZTranslation});
    t.SetLocalEulerAngles({RotateXCurve.Evaluate(u) + m_fixedMaxRandomXRotation,
                           RotateYCurve.Evaluate(u) + m_fixedMaxRandomYRotation,
                           RotateZCurve.Evaluate(u) + m_fixedMaxRandomZRotation});
    t.SetLocalScale({ScaleXCurve.Evaluate(u) + m_fixedMaxRandomXScale,
                     ScaleYCurve.Evaluate(u) + m_fixedMaxRandomYScale,
                     ScaleZCurve.Evaluate(u) + m_fixedMaxRandomZScale});
    // The local position was just rewritten from the curves, so the running sag has to live in
    // m_dynamicPos. With m_gravity 1 it is 0.1, then 0.2, then 0.3, counted in frames and not in
    // seconds.
    m_dynamicPos = {0, m_dynamicPos.y - 0.1f * m_gravity, 0};
    t.SetPosition(t.position() + m_dynamicPos);
    AnimateExtra(u);
  } else if (m_loop) {
    elapsedTime = 0;
  }
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::vfx_animatedTransform, engine::Behaviour);
