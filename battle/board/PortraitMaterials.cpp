/*
 * Puts a card's art on a pawn's portrait in one of two ways. At low quality it writes into the
 * renderer's own material and a property block; at the other levels it shares a fresh copy of the
 * set's material. A null set ends both functions early, and the renderer keeps what it shows.
 */
#include "battle/board/PortraitMaterials.h"

#include "battle/board/MaterialUnloader.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Corvane {

engine::Ref<engine::Material> CopyPortraitMaterial(const std::shared_ptr<MaterialSet>& set,
                                                   engine::GameObject* unloadWith) {
  if (!set) return {};
  const engine::Ref<engine::Material>& source = set->Pawn ? set->Pawn : set->OpaqueBase;
  if (!source) return {};
  engine::Ref<engine::Material> copy = engine::Material::Create(*source);
  if (unloadWith) MaterialUnloader::UnloadMaterials({copy}, *unloadWith);
  return copy;
}

void SetPawnPortraitMaterial(engine::Renderer& portrait, engine::GameObject* unloadWith,
                             const std::shared_ptr<MaterialSet>& set, bool foil,
                             CardMaterialSets::Level quality) {
  if (!set) return;
  if (quality == CardMaterialSets::Level::LowQuality) {
    // The writes go to the renderer's own instance, so the shared template asset keeps its texture
    // and placement.
    if (const engine::Ref<engine::Material> own = portrait.material()) {
      if (set->Pawn) {
        own->SetTextureOffset("_MainTex", set->Pawn->GetTextureOffset("_Base"));
        own->SetTextureScale("_MainTex", set->Pawn->GetTextureScale("_Base"));
      }
      if (set->OpaqueBase) own->SetMainTexture(set->OpaqueBase->GetTexture("_Base"));
    }
    engine::MaterialPropertyBlock block;
    // Read before it is written, so that properties already in the renderer's block are still
    // there after SetPropertyBlock.
    portrait.GetPropertyBlock(block);
    block.SetFloat("_EnableFoils", foil ? 1.0f : 0.0f);
    portrait.SetPropertyBlock(block);
    return;
  }
  if (engine::Ref<engine::Material> copy = CopyPortraitMaterial(set, unloadWith))
    portrait.SetSharedMaterial(copy);
}

}  // namespace Corvane
