#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Scene.h"

namespace engine {

class AsyncOperation;
class GameObject;

enum class LoadSceneMode { Single, Additive };

// Fills a scene being loaded: objects it creates go to that scene's root.
using SceneBuilder = std::function<void(Scene scene)>;

// One entry of the build list. The scene's name is the path's file name
// without extension. Without a builder, the one registered under that name
// (RegisterBuilder) is used; with neither, the scene loads empty.
struct SceneDef {
  std::string path;
  SceneBuilder build;
};

// The scene list, the build list, loading and unloading, the active scene.
// Loads and unloads complete in the platform phase of a later frame, never
// inside the call. Main thread only.
class SceneManager {
 public:
  static void SetBuildScenes(std::vector<SceneDef> scenes);
  static int32_t sceneCountInBuildSettings();
  // Path of the build-list entry, or "" when out of range.
  static std::string ScenePathByBuildIndex(int32_t index);
  // True when a build-list entry has this name (or path).
  static bool CanLoad(std::string_view name);
  static void RegisterBuilder(std::string name, SceneBuilder build);

  // Scenes loaded or being loaded, in the order they were requested (the
  // persistent scene is not in the list).
  static int32_t sceneCount();
  static Scene GetSceneAt(int32_t index);
  static Scene GetSceneByName(std::string_view name);
  static Scene GetSceneByBuildIndex(int32_t index);
  static Scene GetActiveScene();
  // False (and no change) unless the scene is loaded.
  static bool SetActiveScene(Scene scene);
  // The scene of objects kept across single loads.
  static Scene persistentScene();
  // A new empty loaded scene (not from the build list).
  static Scene CreateScene(std::string name);
  // Moves a root object (and its tree) to another loaded scene.
  static void MoveGameObjectToScene(GameObject& object, Scene scene);

  // The scene enters the list at once (not loaded). Unknown names and
  // indices log an error and return null.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int32_t buildIndex,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Takes effect before the next update phase, never inside the call.
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int32_t buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Null (error line) for a scene that is not loaded or is the last one.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

  static Event<Scene, LoadSceneMode>& sceneLoaded();
  static Event<Scene>& sceneUnloaded();
  // (previous active scene, new active scene)
  static Event<Scene, Scene>& activeSceneChanged();
};

}  // namespace engine
