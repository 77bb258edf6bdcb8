/*
 * Tells registry look-ups which objects count; one in no scene, such as a template, does not.
 */
#include "engine/SceneRegistry.h"

#include "engine/World.h"

namespace engine::detail {

bool InLoadedScene(const GameObject& g) {
  World& w = World::Current();
  const SceneData* s = w.SceneOf(g);
  return s != nullptr && (s == &w.PersistentScene() || s->loaded);
}

}  // namespace engine::detail
