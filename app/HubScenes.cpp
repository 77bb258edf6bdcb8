// The main-menu hub's scenes: "HUD" (the hub camera, its HUD with the player
// panel, and the view models the menus share) and its main-menu island.

#include "app/ClientScenes.h"
#include "app/DynamicRefTarget.h"
#include "app/Log.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"
#include "rewards/InventoryViewModel.h"

namespace Corvane {

namespace {

constexpr const char* kTag = "HubScenes";

// The scene's template instantiated under its own name; a placeholder root
// with an error line when the built-in resources lack it.
engine::Ref<engine::GameObject> FromTemplate(engine::Scene scene) {
  const std::string name = scene.name();
  engine::Ref<engine::GameObject> sceneTemplate = engine::Resources::Load<engine::GameObject>(name);
  if (!sceneTemplate) {
    Tolvar::Log::Error(kTag, "The built-in resources hold no " + name + " scene");
    ClientScenes::BuildPlaceholder(scene);
    return {};
  }
  engine::Ref<engine::GameObject> root = engine::Instantiate(*sceneTemplate);
  root->SetName(name);
  return root;
}

}  // namespace

void ClientScenes::BuildHUD(engine::Scene scene) {
  engine::Ref<engine::GameObject> root = FromTemplate(scene);
  if (!root) return;
  // The shared view models become findable by type once the application has started.
  for (const engine::Ref<InventoryViewModel>& model : root->GetComponentsInChildren<InventoryViewModel>(true))
    model->gameObject().AddComponent<DynamicRefTarget>()->Ref = model;
}

void ClientScenes::BuildMainMenu(engine::Scene scene) { FromTemplate(scene); }

}  // namespace Corvane
