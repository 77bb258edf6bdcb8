/*
 * Registers the four preference classes under their shared base and copies the pawn layout's frame
 * meshes into the current PawnFrameMeshes.
 */
#include "battle/board/BoardPreferences.h"

#include "cards/view/PawnDesignProperties.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::PawnLayoutPreferences, Tolvar::PrefScriptableObject);
ENGINE_TYPE(Corvane::BoardLayoutPreferences, Tolvar::PrefScriptableObject);
ENGINE_TYPE(Corvane::TargettingPreferences, Tolvar::PrefScriptableObject);
ENGINE_TYPE(Corvane::CardOverlayPreferences, Tolvar::PrefScriptableObject);

namespace Corvane {

void PawnLayoutPreferences::InstallFrameMeshes() const {
  PawnFrameMeshes& m = PawnFrameMeshes::Current();
  // All four are assigned without a check, so a frame left unset in this asset also overwrites the
  // mesh installed earlier.
  m.PawnStandardCreatureFrame = PawnStandardCreatureFrame;
  m.PawnLegendaryCreatureFrame = PawnLegendaryCreatureFrame;
  m.PawnStandardArtifactFrame = PawnStandardArtifactFrame;
  m.PawnLegendaryArtifactFrame = PawnLegendaryArtifactFrame;
}

}  // namespace Corvane
