/*
 * Builds a scene's root object from the built-in template that bears the scene's own name, and
 * leaves an empty object of that name when there is no such template.
 */
#include "app/IslandScene.h"

#include "common/Log.h"
#include "engine/Instantiate.h"
#include "engine/Resources.h"

namespace Corvane::IslandScene {

engine::Ref<engine::GameObject> Instantiate(engine::Scene scene, const char* logTag) {
  const std::string name = scene.name();
  engine::Ref<engine::GameObject> islandTemplate = engine::Resources::Load<engine::GameObject>(name);
  if (!islandTemplate) {
    Tolvar::Log::Error(logTag, "The built-in resources hold no " + name + " scene");
    engine::GameObject::Create(name);
    return {};
  }
  engine::Ref<engine::GameObject> root = engine::Instantiate(*islandTemplate);
  // Gives the copy the scene's name, whatever instantiation called it.
  root->SetName(name);
  return root;
}

}  // namespace Corvane::IslandScene
