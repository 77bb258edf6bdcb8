#pragma once

#include <boost/describe/class.hpp>

#include "common/CardColors.h"
#include "common/OrientationTweaker.h"
#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
}

namespace Corvane {

// The pawn rows' tuning, one variant per screen orientation: slot spacing,
// pawn and artifact scales, the attack input's tap and swipe limits, chevron
// offsets and the primary colour materials. Main thread only.
class PawnLayoutTweaker : public Drovask::Tweaker::OrientationTweaker {
 public:
  PawnLayoutTweaker() = default;

  // x: distance between neighbouring slots; y: between the two portrait rows.
  engine::Vector2 Spacing{0.5f, 0.5f};
  float FieldYOffset = 0.0f;
  float Scale = 1.1f, HoverScale = 1.1f;
  float ArtifactScale = 0.5f, ArtifactHoverScale = 0.5f;
  float AttackVerticalOffset = 0.25f, AttackStepBackOffset = -0.25f, AttackYOffset = 0.1f;
  float MaxClickToAttackTime = 1.0f;  // seconds
  float MaxClickDistance = 0.05f;
  float DragZOffset = 1.5f;
  engine::Vector3 HomeChevronOffset{0.0f, -1.0f, 1.6f};
  engine::Vector3 AttackChevronOffset{0.0f, -2.0f, 1.6f};
  engine::Ref<engine::Material> CreatureBlack, CreatureBlue, CreatureRed, CreatureGreen, CreatureWhite,
      CreatureNone;
  engine::Ref<engine::Material> ArtifactBlack, ArtifactBlue, ArtifactRed, ArtifactGreen, ArtifactWhite,
      ArtifactNone;
  float YOffsetMultiplierForPawnCombatVFX = 3.0f;
  float YOffsetMultiplierForPawnCombatVFXTarget = 3.5f;
  engine::Vector2 PawnAttackSlideOffset{0.0f, 0.0f};
  float PawnSwipeDelta = 0.05f;

  // The active variant of the scene's tuning; absent without a holder.
  static engine::Ref<PawnLayoutTweaker> Instance();
  // The active variant, or the default tuning where there is none.
  static const PawnLayoutTweaker& InstanceOrDefaults();
  // The variant for the current orientation, or this asset.
  engine::Ref<PawnLayoutTweaker> Active();
  // The material of the first colour of the set, in the order white, blue,
  // black, red, green; the None material for a colourless set.
  engine::Ref<engine::Material> GetPrimaryColorMaterial(SharedConstants::Color color, bool isPawn) const;

  BOOST_DESCRIBE_CLASS(PawnLayoutTweaker, (Drovask::Tweaker::OrientationTweaker),
                       (Spacing, FieldYOffset, Scale, HoverScale, ArtifactScale, ArtifactHoverScale,
                        AttackVerticalOffset, AttackStepBackOffset, AttackYOffset, MaxClickToAttackTime,
                        MaxClickDistance, DragZOffset, HomeChevronOffset, AttackChevronOffset, CreatureBlack,
                        CreatureBlue, CreatureRed, CreatureGreen, CreatureWhite, CreatureNone, ArtifactBlack,
                        ArtifactBlue, ArtifactRed, ArtifactGreen, ArtifactWhite, ArtifactNone,
                        YOffsetMultiplierForPawnCombatVFX, YOffsetMultiplierForPawnCombatVFXTarget,
                        PawnAttackSlideOffset, PawnSwipeDelta),
                       (), ())
};

}  // namespace Corvane
