#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Corvane {

// A screen's pool of tooltip objects by template id. Objects are never
// removed, only deactivated and handed out again; Get does not activate.
// Main thread only.
class TooltipCache : public engine::Behaviour {
 public:
  // The templates by id (set on the screen).
  std::map<std::string, engine::Ref<engine::GameObject>> TooltipPrefabs;

  // The first inactive object of the type, in the order added, or a new one
  // made from its template under the cache. std::out_of_range for an id
  // without a template.
  engine::Ref<engine::GameObject> Get(const std::string& type);
  void Add(const std::string& type, engine::Ref<engine::GameObject> tooltip);
  void DeactivateAll();
  // std::out_of_range for an unknown id.
  engine::Ref<engine::GameObject> GetPrefabModel(const std::string& named) const;

 private:
  std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> _tooltips;
};

}  // namespace Corvane
