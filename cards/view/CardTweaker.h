#pragma once

#include <memory>

#include "common/CardColors.h"
#include "engine/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class ParticleSystem;
class Texture;
}  // namespace engine

namespace Corvane {

// The card views' tuning: scales, timings, colours and atlases set by the
// designers. The values below are the defaults of a new asset; content
// replaces them. One instance is active for the current orientation
// (Active()); the card pools install theirs with SetActive. Main thread only.
struct CardTweaker {
  float Scale = 0.425f;
  float OnBoardScale = 0.7f;
  engine::Vector3 HoverScale{1.6f, 1.6f, 1.6f};
  float HoverTransitionTime = 0.4f;
  // A hovered hand card rises by the y offset and comes forward by the z
  // offset (world units); the buffers (fractions of the screen width) are
  // the lines a grown card leaving the screen is pulled back to.
  float HoverZOffset = 1.0f, HoverYOffset = 2.0f;
  float HoverXBufferRight = 0.25f, HoverXBufferLeft = 0.55f;
  // The slow drift of a hovered card once grown: progress (0 to 1) over
  // the drift time in seconds (no keys: no drift), and its length as a
  // factor of the way the card rose.
  engine::AnimationCurve DriftCurve;
  float CardInspectDriftTime = 0.75f, CardInspectDriftMagnitude = 0.33f;
  // Spring tuning shown by the developers' card spring board only.
  float Jerk = 1.0f;
  float Stiffness = 215.0f, StiffnessFactor = 1.0f, Damping = 14.0f;
  // The drag tilt: weight of the travel direction against the camera's
  // forward, by squared distance to the target, and how far (0 to 1) each
  // fixed step turns toward the tilt.
  engine::AnimationCurve DragCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 4.0f, 0.5f);
  float TiltRatio = 0.2f;
  float DragZOffset = 2.0f;
  float DelayAfterCardPresent = 0.35f;
  // Seconds of a flip, and the progress (0 to 1) at which the back switches.
  float FlipCardTime = 0.15f;
  float FlipPercentTurnOffCardBack = 0.35f;
  engine::Color SignatureTextColor{1, 1, 1, 1};
  // Banner and colour-symbol placement on a framed (not full-art) card.
  float BannerHeightOffset = 0.0f, SymbolHeightOffset = 0.0f, ScaleSymbolOnPopup = 0.0f;
  float CardDesaturationValue = 0.0f, CardBrighteningValue = 0.0f, CardDesaturationNormal = 0.0f;
  engine::Color CardDarkeningColor{0, 0, 0, 0};
  engine::Color ManaSwirlBGColorDimmedAndDarkened{0, 0, 0, 0},
      ManaSwirlTrailsColorDimmedAndDarkened{0, 0, 0, 0};
  engine::Color ManaSwirlBGColorDimmed{0, 0, 0, 0}, ManaSwirlBGColorNormal{0.128f, 0, 0.263f, 1};
  engine::Color ManaSwirlTrailsColorDimmed{0, 0, 0, 0},
      ManaSwirlTrailsColorNormal{0.544f, 0.243f, 0.906f, 0.706f};
  engine::Color ManaDecreaseColorTrails{1, 0, 0, 1}, ManaDecreaseColorBackground{1, 0, 0, 1};
  engine::Color ManaIncreaseColorTrails{0, 1, 0, 1}, ManaIncreaseColorBackground{0, 1, 0, 1};
  engine::Color ManaSwirlBGColorArmed{1, 0.9215686f, 0.0156863f, 1},
      ManaSwirlTrailsColorArmed{1, 0.9215686f, 0.0156863f, 1};
  float _buttonHoverScale = 1.1f, _buttonPressedScale = 1.2f;
  float ButtonHoverTime = 0.1f;
  // The blank and pain-cost effects and the pain-cost effect's offset at the
  // mana anchor.
  engine::Ref<engine::ParticleSystem> VFX_Blank, PaincastParticleSystem;
  // The fizzle effects of a pawn, an artifact, and a card or land whose
  // effect failed; none: no fizzle shows.
  engine::Ref<engine::ParticleSystem> PawnFizzleVFX, ArtifactFizzleVFX, CardFizzleVFX;
  engine::Vector3 PaincastVFXOffset;
  engine::Ref<engine::Texture> LegendaryCardAtlasWhite, LegendaryCardAtlasBlue, LegendaryCardAtlasBlack,
      LegendaryCardAtlasRed, LegendaryCardAtlasGreen, LegendaryCardAtlasColorless;

  engine::Vector3 ButtonHoverScale() const { return engine::Vector3::one() * (_buttonHoverScale * Scale); }
  engine::Vector3 ButtonPressedScale() const {
    return engine::Vector3::one() * (_buttonPressedScale * Scale);
  }
  // The legendary atlas of a colour; Colorless for any other value.
  engine::Ref<engine::Texture> LegendaryAtlas(SharedConstants::Color color) const;

  // The tuning in force; a default instance until one is installed.
  static const CardTweaker& Active();
  static void SetActive(std::shared_ptr<const CardTweaker> tweaker);
};

}  // namespace Corvane
