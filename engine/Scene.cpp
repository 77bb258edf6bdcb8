/*
 * Answers each query by looking the handle up afresh in the current World, so a Scene holds no
 * pointer that could dangle; a failed lookup gives an empty value.
 */
#include "engine/Scene.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {
detail::SceneData* Data(int32_t handle) {
  World* w = World::TryCurrent();
  return w ? w->FindScene(handle) : World::Current().FindScene(handle);
}
}  // namespace

bool Scene::IsValid() const { return Data(handle_) != nullptr; }
std::string Scene::name() const {
  auto* s = Data(handle_);
  return s ? s->name : std::string();
}
std::string Scene::path() const {
  auto* s = Data(handle_);
  return s ? s->path : std::string();
}
int32_t Scene::buildIndex() const {
  auto* s = Data(handle_);
  return s ? s->buildIndex : -1;
}
bool Scene::isLoaded() const {
  auto* s = Data(handle_);
  return s && s->loaded;
}
int32_t Scene::rootCount() const {
  auto* s = Data(handle_);
  return s ? static_cast<int32_t>(s->roots.size()) : 0;
}
// Roots that are no longer alive are left out, so the result can be shorter than rootCount(),
// which counts them all.
std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const {
  std::vector<Ref<GameObject>> out;
  if (auto* s = Data(handle_))
    for (GameObject* g : s->roots)
      if (g->alive()) out.emplace_back(g);
  return out;
}

}  // namespace engine
