#pragma once

#include <boost/describe/class.hpp>

#include "common/PrefScriptableObject.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Corvane {

// The pawn rows' stored tuning: the spacings and scales of an older layout
// (kept for stored assets), the attack offsets the combat effects read, the
// pawn frame meshes and the pawn materials.
class PawnLayoutPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(PawnLayoutPreferences)
 public:
  engine::Vector2 PortraitSpacing{0.5f, 0.5f}, LandscapeSpacing{0.5f, 0.0f};
  float PortraitFieldYOffset = 0.0f, LandscapeFieldYOffset = 0.0f;
  float PortraitScale = 1.1f, LandscapeScale = 2.0f;
  float ArtifactPortraitScale = 0.5f, ArtifactLandscapeScale = 0.9f;
  float AttackVerticalOffset = 0.25f, AttackStepBackOffset = -0.25f, AttackYOffset = 0.1f;
  float MaxClickToAttackTime = 1.0f, MaxClickDistance = 0.05f, DragZOffset = 1.5f;
  float YOffsetMultiplierForPawnCombatVFX = 3.0f, YOffsetMultiplierForPawnCombatVFXTarget = 3.5f;
  engine::Vector2 PawnAttackSlideOffset{0.0f, 0.0f};
  float PawnSwipeDelta = 0.05f;
  engine::Ref<engine::Mesh> PawnStandardCreatureFrame, PawnLegendaryCreatureFrame, PawnStandardArtifactFrame,
      PawnLegendaryArtifactFrame;
  engine::Ref<engine::Material> PawnCreatureMaterial, PawnCreatureFoilMaterial, PawnArtifactMaterial,
      PawnArtifactFoilMaterial;

  // The pawn views' frames come from these meshes from now on.
  void InstallFrameMeshes() const;

  BOOST_DESCRIBE_CLASS(PawnLayoutPreferences, (Tolvar::PrefScriptableObject),
                       (PortraitSpacing, LandscapeSpacing, PortraitFieldYOffset, LandscapeFieldYOffset,
                        PortraitScale, LandscapeScale, ArtifactPortraitScale, ArtifactLandscapeScale,
                        AttackVerticalOffset, AttackStepBackOffset, AttackYOffset, MaxClickToAttackTime,
                        MaxClickDistance, DragZOffset, YOffsetMultiplierForPawnCombatVFX,
                        YOffsetMultiplierForPawnCombatVFXTarget, PawnAttackSlideOffset, PawnSwipeDelta,
                        PawnStandardCreatureFrame, PawnLegendaryCreatureFrame, PawnStandardArtifactFrame,
                        PawnLegendaryArtifactFrame, PawnCreatureMaterial, PawnCreatureFoilMaterial,
                        PawnArtifactMaterial, PawnArtifactFoilMaterial),
                       (), ())
};

// Where the deck widgets are anchored: a fraction of their rectangle's
// width (landscape) or height (portrait), the opponent's negated.
class BoardLayoutPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(BoardLayoutPreferences)
 public:
  float DeckLandscapeLayout = 0.3f, DeckPortraitLayout = 0.5f;
  float HandPortraitLayout = 0.5f, HandLandscapeLayout = 0.3f;

  BOOST_DESCRIBE_CLASS(BoardLayoutPreferences, (Tolvar::PrefScriptableObject),
                       (DeckLandscapeLayout, DeckPortraitLayout, HandPortraitLayout, HandLandscapeLayout), (),
                       ())
};

// The targeting reticle's templates, the offset that keeps it drawn above
// the board and the tip's scale per screen orientation.
class TargettingPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(TargettingPreferences)
 public:
  engine::Ref<engine::GameObject> TrajectoryPrefab, Tip;
  engine::Vector3 VerticalOffsetToFixSorting{0.0f, 0.1f, 0.0f};
  engine::Vector3 PortraitScale{1.0f, 1.0f, 1.0f}, LandScapeScale{1.0f, 1.0f, 1.0f};

  BOOST_DESCRIBE_CLASS(TargettingPreferences, (Tolvar::PrefScriptableObject),
                       (TrajectoryPrefab, Tip, VerticalOffsetToFixSorting, PortraitScale, LandScapeScale), (),
                       ())
};

// The scale of a selection overlay card in each screen orientation.
class CardOverlayPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(CardOverlayPreferences)
 public:
  engine::Vector3 OverlayLandscapeScale{1.0f, 1.0f, 1.0f}, OverlayPortraitScale{1.0f, 1.0f, 1.0f};

  BOOST_DESCRIBE_CLASS(CardOverlayPreferences, (Tolvar::PrefScriptableObject),
                       (OverlayLandscapeScale, OverlayPortraitScale), (), ())
};

// A projectile's way: where it starts and where it lands.
struct VfxPostionData {
  VfxPostionData() = default;
  VfxPostionData(engine::Vector3 start, engine::Vector3 end) : StartPosition(start), EndPosition(end) {}
  engine::Vector3 StartPosition{}, EndPosition{};
};

}  // namespace Corvane
