#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace engine {

class AsyncOperation;
class Behaviour;
class Component;
class DataAsset;
class GameObject;
class Transform;

namespace detail {
struct SceneData {
  int32_t handle = 0;
  std::string name;
  std::string path;
  int32_t buildIndex = -1;
  bool loaded = false;
  bool persistent = false;
  std::vector<GameObject*> roots;
};
}  // namespace detail

// Everything the engine owns: objects, scenes, the behaviour list, pending
// destroys. One is current at a time (the current Engine's); a default one is
// made on first use without an engine. Main thread only.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* TryCurrent();

  // ---- objects ----
  GameObject* NewGameObject(std::string name);
  // A root object in no scene (a template): it and its descendants never
  // wake (no Awake, OnEnable, Start or Update) while the tree is in no scene.
  GameObject* NewDetachedGameObject(std::string name);
  void Register(Behaviour& b);
  void Forget(Behaviour& b);
  void TakeAsset(std::unique_ptr<DataAsset> asset);
  // Awake / OnEnable / OnDisable for behaviours whose state changed.
  void Refresh(Behaviour& b);
  void RefreshTree(GameObject& root);
  // Held while a tree is built so that its components wake only afterwards.
  void SuspendAwake() { ++suspendAwake_; }
  void ResumeAwake() { --suspendAwake_; }

  void Destroy(Object& o, float t);
  void DestroyNow(Object& o);

  // ---- hierarchy ----
  detail::SceneData* SceneOf(const GameObject& g);
  void AddRoot(GameObject& g, detail::SceneData& scene, int32_t index = -1);
  void RemoveRoot(GameObject& g);

  // ---- scenes ----
  detail::SceneData* FindScene(int32_t handle);
  detail::SceneData& NewScene(std::string name, std::string path, int32_t buildIndex, bool loaded);
  detail::SceneData& TargetScene();  // where new objects go
  detail::SceneData& PersistentScene();
  std::vector<std::unique_ptr<detail::SceneData>> scenes;  // loaded or loading, in order
  int32_t activeScene = 0;
  int32_t buildTarget = 0;  // scene being built, 0 when none
  std::vector<SceneDef> buildScenes;
  std::unordered_map<std::string, SceneBuilder> builders;
  Event<Scene, LoadSceneMode> sceneLoaded;
  Event<Scene> sceneUnloaded;
  Event<Scene, Scene> activeSceneChanged;
  struct PendingSceneOp {
    std::shared_ptr<AsyncOperation> op;
    int32_t scene = 0;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
  };
  std::vector<PendingSceneOp> sceneOps;
  std::vector<std::shared_ptr<AsyncOperation>> otherOps;  // completed next platform phase
  void SetActive(detail::SceneData& s);
  // reassignActive: when s was active, the first other loaded scene becomes active.
  void UnloadNow(detail::SceneData& s, bool reassignActive);
  void ScenePhase();

  // ---- frame phases ----
  void FixedUpdatePhase();
  void StartAndUpdatePhase();
  void LateUpdatePhase();
  void EndOfFramePhase();
  void ForEachActiveBehaviour(const std::function<void(Behaviour&)>& fn);
  // Every object destroyed, with callbacks (shutdown).
  void DestroyAll();

  // Calls fn, logging what it throws against `context`.
  template <class F>
  static void Guard(const Object* context, F&& fn) {
    try {
      fn();
    } catch (...) {
      LogFault(context);
    }
  }
  static void LogFault(const Object* context);

  std::thread::id mainThread;

 private:
  void DestroyGameObject(GameObject& g);
  void DestroyComponent(Component& c);
  void DestroyAsset(DataAsset& a);
  void ReleaseMemory();

  std::vector<Behaviour*> behaviours_;  // creation order; null after release
  std::unordered_map<const Object*, std::unique_ptr<Object>> owned_;  // objects and assets
  std::vector<std::unique_ptr<Object>> graveyard_;
  struct PendingDestroy {
    Ref<Object> object;
    float due;
  };
  std::vector<PendingDestroy> pendingDestroys_;
  std::unique_ptr<detail::SceneData> persistent_;
  std::vector<std::unique_ptr<detail::SceneData>> scenesBeingUnloaded_;
  World* previous_ = nullptr;
  int32_t nextSceneHandle_ = 1;
  int32_t suspendAwake_ = 0;
};

namespace detail {
// Logs an assertion and aborts in debug builds when not on the main thread.
void AssertMainThread(const char* what);
}  // namespace detail

}  // namespace engine
