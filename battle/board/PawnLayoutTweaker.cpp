/*
 * Picks the tuning variant to use and maps a colour set to one of its materials.
 */
#include "battle/board/PawnLayoutTweaker.h"

#include "engine/TypeRegistration.h"
#include "engine/render/Material.h"

ENGINE_TYPE(Corvane::PawnLayoutTweaker, Drovask::Tweaker::OrientationTweaker);

namespace Corvane {

engine::Ref<PawnLayoutTweaker> PawnLayoutTweaker::Active() {
  // The base class may yield no variant, or one of another type; the cast is then empty and this
  // asset stands in.
  if (auto variant = OrientationTweaker::Active().as<PawnLayoutTweaker>()) return variant;
  return engine::Ref<PawnLayoutTweaker>(this, cell());
}

engine::Ref<engine::Material> PawnLayoutTweaker::GetPrimaryColorMaterial(SharedConstants::Color color,
                                                                         bool isPawn) const {
  using C = SharedConstants::Color;
  // Colours are bit flags, so a set can match several tests and the first one wins: Blue with Red
  // gives the blue material.
  const auto has = [color](C c) { return (static_cast<int32_t>(color) & static_cast<int32_t>(c)) != 0; };
  if (has(C::White)) return isPawn ? CreatureWhite : ArtifactWhite;
  if (has(C::Blue)) return isPawn ? CreatureBlue : ArtifactBlue;
  if (has(C::Black)) return isPawn ? CreatureBlack : ArtifactBlack;
  if (has(C::Red)) return isPawn ? CreatureRed : ArtifactRed;
  if (has(C::Green)) return isPawn ? CreatureGreen : ArtifactGreen;
  return isPawn ? CreatureNone : ArtifactNone;
}

}  // namespace Corvane
