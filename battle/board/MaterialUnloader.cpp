/*
 * Gathers materials in a list on a component of the object that uses them and destroys them when
 * that component goes. The static entry looks up the owner's component first, so repeated calls
 * for one owner add to a single list.
 */
#include "battle/board/MaterialUnloader.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Material.h"

namespace Corvane {

void MaterialUnloader::AddMaterialsToUnload(const std::vector<engine::Ref<engine::Material>>& materials) {
  _materialsToUnload.insert(_materialsToUnload.end(), materials.begin(), materials.end());
}

void MaterialUnloader::UnloadMaterials(const std::vector<engine::Ref<engine::Material>>& materials,
                                       engine::GameObject& owner) {
  engine::Ref<MaterialUnloader> unloader = owner.GetComponent<MaterialUnloader>();
  if (!unloader) unloader = owner.AddComponent<MaterialUnloader>();
  unloader->AddMaterialsToUnload(materials);
}

void MaterialUnloader::OnDestroy() {
  // Null references are accepted when added and skipped here.
  for (const engine::Ref<engine::Material>& m : _materialsToUnload)
    if (m) engine::Object::Destroy(m);
  _materialsToUnload.clear();
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::MaterialUnloader, engine::Behaviour);
