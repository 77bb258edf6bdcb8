/*
 * Looks up tuned pawn effects: a tint for a set of card colours and a swing clip for an attack.
 * Neither lookup changes the preferences, and each has a fallback when nothing fits.
 */
#include "battle/board/PawnEffectPreferences.h"

#include <algorithm>
#include <cstdint>

#include "engine/animation/AnimationClip.h"

#include "engine/TypeRegistration.h"

namespace Corvane {

engine::Color PawnEffectPreferences::GetPrimaryColorColor(SharedConstants::Color color) const {
  using C = SharedConstants::Color;
  // Colours are bits, so a value can pass several of these tests and the first one passed decides.
  const auto has = [color](C c) { return (static_cast<int32_t>(color) & static_cast<int32_t>(c)) != 0; };
  if (has(C::White)) return EffectWhite;
  if (has(C::Blue)) return EffectBlue;
  if (has(C::Black)) return EffectBlack;
  if (has(C::Red)) return EffectRed;
  if (has(C::Green)) return EffectGreen;
  return EffectNone;
}

engine::Ref<engine::AnimationClip> PawnEffectPreferences::FetchPawnSwingClip(
    bool isScaleAndAttack, GameConstants::DamageType damage) const {
  // Damage is clamped to 0 to 2 and a scale-and-attack adds 3, so damage 2 then reads clip 5.
  const std::size_t i =
      (isScaleAndAttack ? 3u : 0u) + static_cast<std::size_t>(std::clamp(static_cast<int32_t>(damage), 0, 2));
  return i < SwingClips.size() ? SwingClips[i] : engine::Ref<engine::AnimationClip>();
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::PawnEffectPreferences, Tolvar::PrefScriptableObject);

ENGINE_TYPE_INSTANTIATE(Corvane::PawnEffectPreferences);
