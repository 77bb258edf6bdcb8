/*
 * Turns scene requests into entries of the current World's lists. A load finds its build-list
 * entry, adds a scene that is not yet loaded and queues an operation; an unload only queues one.
 * Queries and later steps refer to scenes by handle, and the World's events are handed out by
 * reference for subscribing.
 */
#include "engine/SceneManager.h"

#include "engine/AsyncOperation.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {

namespace {

// Both kinds of slash separate folders, and only the last extension is cut: "levels/cave.v2.scene"
// gives "cave.v2". A dot in first place is kept, so ".scene" stays ".scene" and does not become
// empty.
std::string NameOfPath(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = file.rfind('.');
  if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  return std::string(file);
}

// A full path or a bare name matches, and the first entry wins. Of "a/Main.scene" and
// "b/Main.scene", the name "Main" finds the first, and the second can be reached by its path or
// index.
int32_t BuildIndexOf(World& w, std::string_view name) {
  for (std::size_t i = 0; i < w.buildScenes.size(); ++i) {
    const std::string& path = w.buildScenes[i].path;
    if (path == name || NameOfPath(path) == name) return static_cast<int32_t>(i);
  }
  return -1;
}

// The index must already be checked against the build list, as both LoadSceneAsync overloads do.
// The queue entry carries the handle of the new scene, and its last field is false for a load.
std::shared_ptr<AsyncOperation> Request(int32_t index, LoadSceneMode mode) {
  detail::AssertMainThread("SceneManager::LoadScene");
  World& w = World::Current();
  const std::string& path = w.buildScenes[static_cast<std::size_t>(index)].path;
  detail::SceneData& s = w.NewScene(NameOfPath(path), path, index, false);
  auto op = std::make_shared<AsyncOperation>();
  w.sceneOps.push_back({op, s.handle, mode, false});
  return op;
}

}  // namespace

void SceneManager::SetBuildScenes(std::vector<SceneDef> scenes) { World::Current().buildScenes = std::move(scenes); }

int32_t SceneManager::sceneCountInBuildSettings() {
  return static_cast<int32_t>(World::Current().buildScenes.size());
}

std::string SceneManager::ScenePathByBuildIndex(int32_t index) {
  World& w = World::Current();
  if (index < 0 || index >= static_cast<int32_t>(w.buildScenes.size())) return {};
  return w.buildScenes[static_cast<std::size_t>(index)].path;
}

// Uses the same lookup as LoadSceneAsync, so a name accepted here is also found there while the
// build list stays unchanged.
bool SceneManager::CanLoad(std::string_view name) { return BuildIndexOf(World::Current(), name) >= 0; }

// A second builder under the same name replaces the first.
void SceneManager::RegisterBuilder(std::string name, SceneBuilder build) {
  World::Current().builders[std::move(name)] = std::move(build);
}

int32_t SceneManager::sceneCount() { return static_cast<int32_t>(World::Current().scenes.size()); }

Scene SceneManager::GetSceneAt(int32_t index) {
  World& w = World::Current();
  if (index < 0 || index >= static_cast<int32_t>(w.scenes.size())) return {};
  return Scene(w.scenes[static_cast<std::size_t>(index)]->handle);
}

// Scenes still being loaded are found too, so check isLoaded() before using the contents. If a
// scene was requested twice, the earlier one in the list is returned.
Scene SceneManager::GetSceneByName(std::string_view name) {
  for (auto& s : World::Current().scenes)
    if (s->name == name || s->path == name) return Scene(s->handle);
  return {};
}

Scene SceneManager::GetSceneByBuildIndex(int32_t index) {
  // Scenes from CreateScene have build index -1; without the index >= 0 test, asking for -1 would
  // return one of them.
  for (auto& s : World::Current().scenes)
    if (s->buildIndex == index && index >= 0) return Scene(s->handle);
  return {};
}

Scene SceneManager::GetActiveScene() {
  World& w = World::Current();
  // The stored handle may belong to a scene that is gone, so it is looked up before it is given
  // out.
  return w.FindScene(w.activeScene) ? Scene(w.activeScene) : Scene();
}

bool SceneManager::SetActiveScene(Scene scene) {
  World& w = World::Current();
  detail::SceneData* s = w.FindScene(scene.handle());
  // A scene still loading cannot become active, and neither can the persistent scene, even though
  // it is loaded.
  if (!s || !s->loaded || s->persistent) {
    Debug::LogError("SetActiveScene failed: the scene is not loaded");
    return false;
  }
  w.SetActive(*s);
  return true;
}

Scene SceneManager::persistentScene() { return Scene(World::Current().PersistentScene().handle); }

Scene SceneManager::CreateScene(std::string name) {
  // The name also serves as the path. The scene counts as loaded at once, so it can be made active
  // or receive objects without waiting for a frame.
  return Scene(World::Current().NewScene(name, name, -1, true).handle);
}

void SceneManager::MoveGameObjectToScene(GameObject& object, Scene scene) {
  World& w = World::Current();
  detail::SceneData* s = w.FindScene(scene.handle());
  if (!s || !s->loaded) {
    Debug::LogError("MoveGameObjectToScene: the target scene is not loaded", &object);
    return;
  }
  // A child is reached through its parent and moves with it, so only the top of a tree may change
  // scenes.
  if (object.transform().parent()) {
    Debug::LogError("MoveGameObjectToScene: only root objects can be moved", &object);
    return;
  }
  // The object leaves its old root list before it joins the new one, so it is not listed under two
  // scenes.
  w.RemoveRoot(object);
  w.AddRoot(object, *s);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  World& w = World::Current();
  const int32_t index = BuildIndexOf(w, name);
  if (index < 0) {
    Debug::LogError("Scene '" + std::string(name) +
                    "' couldn't be loaded because it has not been added to the build list");
    return nullptr;
  }
  return Request(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int32_t buildIndex, LoadSceneMode mode) {
  World& w = World::Current();
  if (buildIndex < 0 || buildIndex >= static_cast<int32_t>(w.buildScenes.size())) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                    " couldn't be loaded because it is not in the build list");
    return nullptr;
  }
  return Request(buildIndex, mode);
}

// The returned operation can be dropped, since the World's queue holds its own reference. A failed
// request shows only as the logged error.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { LoadSceneAsync(name, mode); }
void SceneManager::LoadScene(int32_t buildIndex, LoadSceneMode mode) { LoadSceneAsync(buildIndex, mode); }

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
  detail::AssertMainThread("SceneManager::UnloadSceneAsync");
  World& w = World::Current();
  detail::SceneData* s = w.FindScene(scene.handle());
  if (!s || s->persistent || !s->loaded) {
    Debug::LogError("UnloadSceneAsync: the scene is not loaded");
    return nullptr;
  }
  // Only loaded scenes count. With one scene loaded and another still loading, the total is 1 and
  // the unload is refused.
  int32_t loaded = 0;
  for (auto& o : w.scenes) loaded += o->loaded ? 1 : 0;
  if (loaded <= 1) {
    Debug::LogError("Unloading the last loaded scene '" + s->name + "' is not supported");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  // The final true marks an unload. The scene stays in the list and loaded when this returns, so
  // its objects can still be reached until the operation is carried out.
  w.sceneOps.push_back({op, s->handle, LoadSceneMode::Single, true});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  return UnloadSceneAsync(GetSceneByName(name));
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return World::Current().sceneLoaded; }
Event<Scene>& SceneManager::sceneUnloaded() { return World::Current().sceneUnloaded; }
Event<Scene, Scene>& SceneManager::activeSceneChanged() { return World::Current().activeSceneChanged; }

}  // namespace engine
