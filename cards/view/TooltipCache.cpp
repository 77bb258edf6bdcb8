/*
 * Hands out tooltips by reusing an inactive one from the list of its type, and otherwise
 * instantiates the template and records the result. The active flag alone marks an object as in
 * use, so a caller must activate what it gets before asking for that type again.
 */
#include "cards/view/TooltipCache.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

namespace Corvane {

engine::Ref<engine::GameObject> TooltipCache::GetPrefabModel(const std::string& named) const {
  auto it = TooltipPrefabs.find(named);
  if (it == TooltipPrefabs.end()) throw std::out_of_range("No tooltip template named " + named);
  return it->second;
}

engine::Ref<engine::GameObject> TooltipCache::Get(const std::string& type) {
  if (auto it = _tooltips.find(type); it != _tooltips.end()) {
    for (const auto& tooltip : it->second) {
      if (tooltip && !tooltip->activeSelf()) return tooltip;
    }
  }
  engine::Ref<engine::GameObject> prefab = GetPrefabModel(type);
  // An id can be registered with an empty reference; that fails here with the same exception type
  // as an unknown id.
  if (!prefab) throw std::out_of_range("The tooltip template " + type + " is gone");
  engine::Ref<engine::GameObject> made = engine::Instantiate(*prefab, &transform(), false);
  Add(type, made);
  return made;
}

void TooltipCache::Add(const std::string& type, engine::Ref<engine::GameObject> tooltip) {
  _tooltips[type].push_back(std::move(tooltip));
}

void TooltipCache::DeactivateAll() {
  for (auto& [type, list] : _tooltips) {
    for (const auto& tooltip : list) {
      if (tooltip) tooltip->SetActive(false);
    }
  }
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::TooltipCache, engine::Behaviour);
