#pragma once

#include <string>

#include "app/DynamicRefTarget.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace Corvane::IslandScene {

// The scene's built-in template (named like the scene) instantiated under
// the scene's name; a bare root and an error line under `logTag` when the
// built-in resources lack it (then none is returned).
engine::Ref<engine::GameObject> Instantiate(engine::Scene scene, const char* logTag);

// Every component of type T under root becomes findable by type once the
// application has started.
template <class T>
void MakeFindable(engine::GameObject& root) {
  for (const engine::Ref<T>& component : root.GetComponentsInChildren<T>(true))
    component->gameObject().template AddComponent<DynamicRefTarget>()->Ref = component;
}

}  // namespace Corvane::IslandScene
