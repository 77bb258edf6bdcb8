#pragma once

#include <boost/describe/class.hpp>

#include "common/BattleEnums.h"
#include "common/CardColors.h"
#include "common/GameConstants.h"
#include "common/PrefScriptableObject.h"
#include "engine/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <vector>
#include "engine/TypeCode.h"

namespace engine {
class AnimationClip;
class ParticleSystem;
}  // namespace engine

namespace Corvane {

// The effects of one kind of pawn attack: the effect that flies to the
// targets and the impacts by damage size.
struct PawnCombatEffect {
  SharedConstants::PawnCombatType PawnCombatType{};
  engine::Ref<engine::ParticleSystem> PawnCombatDamageEffect, PawnCombatDamageEffectLow,
      PawnCombatDamageEffectHigh, PawnCombatVFX;
};

// Effect tuning of the pawns: damage sizes, combat effect scales and
// timings, the tint of effects by card colour, the desaturation of a
// substituted pawn, the shockwave's spread and the blocker reticle's timing.
class PawnEffectPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(PawnEffectPreferences)
 public:
  static constexpr float kDefaultDesaturation = 1.0f;

  int32_t LowDamageThreshold = 2;
  int32_t HighDamageThreshold = 5;
  float PawnAttackingPawnVFXScale = 1.0f;
  float PawnAttackingPlayerVFXScale = 0.6f;
  float WaitTimeAfterPawnDestroy = 1.0f;  // seconds
  engine::Color EffectBlack = engine::Color::white();
  engine::Color EffectBlue = engine::Color::white();
  engine::Color EffectRed = engine::Color::white();
  engine::Color EffectGreen = engine::Color::white();
  engine::Color EffectWhite = engine::Color::white();
  engine::Color EffectNone = engine::Color::white();
  float DesaturationValue = kDefaultDesaturation;
  int32_t BigImpactPowerCutOff = 5;
  float ShockwaveTotalTime = 0.75f;  // seconds
  engine::AnimationCurve AccelerationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float ScaleMultiplerForDeathVFX = 1.6f;
  // The wait after the attack of the attacker with that index when pawns
  // attack a hero; none past the list.
  std::vector<float> TimeBetweenPawnsWhenAttackingWR;
  float TravelTimeForReticle = 0.8f;  // seconds
  float TimeReticleStays = 0.25f;     // seconds
  // Set by code (records holding handles have no stored form): the attack
  // effects by kind, and the six swing clips, small to large damage, first
  // for a plain attack, then for a scale-and-attack.
  std::vector<PawnCombatEffect> PawnCombatEffects;
  std::vector<engine::Ref<engine::AnimationClip>> SwingClips;

  // The swing clip of an attack; none past the list.
  engine::Ref<engine::AnimationClip> FetchPawnSwingClip(bool isScaleAndAttack,
                                                        GameConstants::DamageType damage) const;

  // The tint of the first colour of the set in the order white, blue, black,
  // red, green; EffectNone for a colourless set.
  engine::Color GetPrimaryColorColor(SharedConstants::Color color) const;

  BOOST_DESCRIBE_CLASS(PawnEffectPreferences, (Tolvar::PrefScriptableObject),
                       (LowDamageThreshold, HighDamageThreshold, PawnAttackingPawnVFXScale,
                        PawnAttackingPlayerVFXScale, WaitTimeAfterPawnDestroy, EffectBlack, EffectBlue,
                        EffectRed, EffectGreen, EffectWhite, EffectNone, DesaturationValue,
                        BigImpactPowerCutOff, ShockwaveTotalTime, AccelerationCurve,
                        ScaleMultiplerForDeathVFX, TimeBetweenPawnsWhenAttackingWR, TravelTimeForReticle,
                        TimeReticleStays),
                       (), ())
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::PawnEffectPreferences);
