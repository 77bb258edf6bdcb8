#pragma once

#include <memory>

#include "cards/view/CardMaterialSets.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Material;
class Renderer;
}  // namespace engine

namespace Corvane {

// A new copy of the set's pawn material (its opaque base without one),
// unloaded when `unloadWith` is destroyed (never, when null); none when the
// set has neither.
engine::Ref<engine::Material> CopyPortraitMaterial(const std::shared_ptr<MaterialSet>& set,
                                                   engine::GameObject* unloadWith);

// A pawn's portrait shows a card's material set for pawns.
// - At the low quality level no material is copied: the renderer's own
//   material takes the set's opaque base texture as its main texture, placed
//   (offset and scale) as the set's pawn material places its "_Base"
//   texture, and a property block switches "_EnableFoils" on for a foil
//   pawn and off otherwise.
// - At every other level the renderer's shared material becomes the set's
//   CopyPortraitMaterial.
// A set without the material a branch reads leaves that part as it was.
// Main thread only.
void SetPawnPortraitMaterial(engine::Renderer& portrait, engine::GameObject* unloadWith,
                             const std::shared_ptr<MaterialSet>& set, bool foil,
                             CardMaterialSets::Level quality);

}  // namespace Corvane
