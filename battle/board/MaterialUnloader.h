#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace Corvane {

// Destroys the materials made at run time for its object together with it.
class MaterialUnloader : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Material>> _materialsToUnload;

  void AddMaterialsToUnload(const std::vector<engine::Ref<engine::Material>>& materials);
  // Hands the materials to the object's unloader, adding one when it has none.
  static void UnloadMaterials(const std::vector<engine::Ref<engine::Material>>& materials,
                              engine::GameObject& owner);

 protected:
  void OnDestroy() override;
};

}  // namespace Corvane
