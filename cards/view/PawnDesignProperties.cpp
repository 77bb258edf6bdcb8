/*
 * Dresses a pawn by swapping the frame mesh on one marked renderer, then filling a single property
 * block that goes to every non-null renderer in the list. The block starts from the first
 * renderer's current values, so a property skipped on some path keeps what that renderer had. The
 * meshes come from one process-wide set and the block is one static object, so all calls share
 * both.
 */
#include "cards/view/PawnDesignProperties.h"

#include <stdexcept>

#include "battle/graphs/ClientProxy.h"
#include "cards/view/CardTweaker.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Corvane {
namespace {
void SetMesh(engine::MeshRenderer& renderer, const engine::Ref<engine::Mesh>& mesh) {
  engine::Ref<engine::MeshFilter> filter = renderer.gameObject().GetComponent<engine::MeshFilter>();
  if (!filter) filter = renderer.gameObject().AddComponent<engine::MeshFilter>();
  filter->SetSharedMesh(mesh);
}
}  // namespace

// Handed out by mutable reference, so meshes assigned here are picked up by the next swap; pawns
// already dressed keep theirs until updated again.
PawnFrameMeshes& PawnFrameMeshes::Current() {
  static PawnFrameMeshes meshes;
  return meshes;
}

void PawnFrameMeshIdentifier::SwapCreaturePawnFrames(engine::MeshRenderer& pawnMesh, bool isLegendary) {
  const auto& m = PawnFrameMeshes::Current();
  SetMesh(pawnMesh, isLegendary ? m.PawnLegendaryCreatureFrame : m.PawnStandardCreatureFrame);
}

void PawnFrameMeshIdentifier::SwapArtifactPawnFrames(engine::MeshRenderer& pawnMesh, bool isLegendary) {
  const auto& m = PawnFrameMeshes::Current();
  SetMesh(pawnMesh, isLegendary ? m.PawnLegendaryArtifactFrame : m.PawnStandardArtifactFrame);
}

engine::MaterialPropertyBlock& PawnDesignProperties::matBlock() {
  static engine::MaterialPropertyBlock block;
  return block;
}

void PawnDesignProperties::UpdatePawnAppearance(
    PawnType pawnType, const std::vector<engine::Ref<engine::MeshRenderer>>& pawnMeshes,
    const AgentProxy& pawn) {
  // A null first entry is refused like an empty list, because the block is read from it; null
  // entries further on are skipped.
  if (pawnMeshes.empty() || !pawnMeshes.front()) {
    throw std::out_of_range("UpdatePawnAppearance needs at least one renderer");
  }
  // The mesh follows the renderer's name, not the pawn type.
  for (const auto& renderer : pawnMeshes) {
    // The search ends at the first marked renderer with a known name. A marked one with another
    // name is passed over, and without a match no mesh changes.
    if (!renderer || !renderer->gameObject().GetComponent<PawnFrameMeshIdentifier>()) continue;
    const std::string& name = renderer->gameObject().name();
    if (name == "Pawn_Creature_Frame") {
      PawnFrameMeshIdentifier::SwapCreaturePawnFrames(*renderer, pawn.Legendary);
      break;
    }
    if (name == "Artifact_Frame") {
      PawnFrameMeshIdentifier::SwapArtifactPawnFrames(*renderer, pawn.Legendary);
      break;
    }
  }
  const auto& id = CardDesignProperties::ids();
  auto& block = matBlock();
  // The static block still holds the previous call's values, so it is emptied before this pawn's
  // are read.
  block.Clear();
  pawnMeshes.front()->GetPropertyBlock(block);
  const int32_t frameIndex =
      CardDesignProperties::ShaderPawnFrameIndexSelection(pawnType, pawn.Legendary, pawn.Foil);
  int32_t k = 0;
  for (auto color : CardDesignProperties::ColorsOf(pawn.Color)) {
    const engine::Vector2 cell =
        CardDesignProperties::ShaderPawnFrameSelection(k, color, pawnType, pawn).uvCoordinates;
    // The first colour fills both the A and B cells, a second overwrites B alone, and further ones
    // only raise the multi-colour index. One colour ends with equal cells and index 0; three end
    // with the first two colours' cells and index 2.
    if (k == 0) {
      block.SetFloat(id.cardFrameSelection_A, static_cast<float>(frameIndex));
      block.SetFloat(id.propIdTypeA_U, cell.x);
      block.SetFloat(id.propIdTypeB_U, cell.x);
      block.SetFloat(id.propIdTypeA_V, cell.y);
      block.SetFloat(id.propIdTypeB_V, cell.y);
    } else if (k == 1) {
      block.SetFloat(id.cardFrameSelection_B, static_cast<float>(frameIndex));
      block.SetFloat(id.propIdTypeB_U, cell.x);
      block.SetFloat(id.propIdTypeB_V, cell.y);
    }
    block.SetFloat(id.cardMaskMultiColorIndex, static_cast<float>(k));
    ++k;
  }
  const engine::Vector2 mask = CardDesignProperties::ShaderPawnMaskRegionSelection(pawnType, pawn.Legendary);
  // Without colours the mask quad keeps the first renderer's values, while a foil pawn still uses
  // the mask cell below.
  if (k > 0) {
    block.SetFloat(id.cardMaskQuad_U, mask.x);
    block.SetFloat(id.cardMaskQuad_V, mask.y);
  }
  block.SetFloat(id.foilToggle, pawn.Foil ? 1.0f : 0.0f);
  if (pawn.Foil) {
    block.SetFloat(id.foilQuad_U, mask.x);
    block.SetFloat(id.foilQuad_V, mask.y);
  }
  block.SetFloat(id.desaturationVariableShaderId, CardTweaker::Active().CardDesaturationNormal);
  block.SetColor(id.frameDarkeningVariableShaderId, CardDesignProperties::defaultCardDarkening);
  block.SetColor(id.portraitImageDarkeningVariableShaderId, CardDesignProperties::defaultCardDarkening);
  block.SetColor(id.textDarkeningVariableShaderId, CardDesignProperties::defaultCardDarkening);
  for (const auto& renderer : pawnMeshes) {
    if (renderer) renderer->SetPropertyBlock(block);
  }
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::PawnFrameMeshIdentifier, engine::Behaviour);
ENGINE_TYPE(Corvane::PawnDesignProperties, engine::Behaviour);
