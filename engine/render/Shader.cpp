/*
 * Keeps two process-wide tables: property names with their ids, and the shaders created so far.
 * Create turns each declared name into an id through PropertyToID, and FindProperty later searches
 * by that id. The id table is guarded by its mutex; the shader list has no lock.
 */
#include "engine/render/Shader.h"

#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

struct Ids {
  std::mutex mutex;
  std::unordered_map<std::string, int32_t> byName;
  // Slot 0 is taken from the start, so the first name gets id 1.
  std::vector<std::string> names{""};  // index = id
};

Ids& TheIds() {
  static Ids ids;
  return ids;
}

std::vector<Ref<Shader>>& Shaders() {
  static std::vector<Ref<Shader>> shaders;
  return shaders;
}

}  // namespace

int32_t Shader::PropertyToID(std::string_view name) {
  Ids& ids = TheIds();
  std::lock_guard lock(ids.mutex);
  // The new id is the size of names before the append below, which keeps each id equal to its
  // index. A known name keeps its old id.
  auto [it, added] = ids.byName.try_emplace(std::string(name), static_cast<int32_t>(ids.names.size()));
  if (added) ids.names.emplace_back(name);
  return it->second;
}

std::string Shader::IDToName(int32_t id) {
  Ids& ids = TheIds();
  std::lock_guard lock(ids.mutex);
  return id > 0 && static_cast<std::size_t>(id) < ids.names.size() ? ids.names[static_cast<std::size_t>(id)]
                                                                    : std::string();
}

Ref<Shader> Shader::Create(std::string name, std::vector<ShaderProperty> properties) {
  Ref<Shader> s = CreateInstance<Shader>();
  s->SetName(std::move(name));
  for (auto& p : properties) {
    const int32_t id = PropertyToID(p.name);
    if (s->FindProperty(id)) continue;
    s->ids_.push_back(id);
    s->properties_.push_back(std::move(p));
  }
  auto& all = Shaders();
  std::erase_if(all, [](const Ref<Shader>& r) { return !r; });
  all.push_back(s);
  return s;
}

Ref<Shader> Shader::Find(std::string_view name) {
  const auto& all = Shaders();
  // Searching from the newest end lets a later shader hide an earlier one of the same name.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (*it && (*it)->name() == name) return *it;
  return {};
}

const ShaderProperty* Shader::FindProperty(int32_t id) const {
  for (std::size_t i = 0; i < ids_.size(); ++i)
    if (ids_[i] == id) return &properties_[i];
  return nullptr;
}

}  // namespace engine
