#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/IAppRunRoutineOnStart.h"
#include "common/Intent.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Scene.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Corvane {
class DynamicRefService;
}

namespace Tolvar {

class Preferences;
class AppPreferences;

// The application object: one component on one scene object of the start
// scene that lives for the whole run. The first one to wake becomes the
// instance and survives every scene load; later ones destroy themselves.
// It starts and awaits the start routines of its child services, then moves
// to the main scene through the load scene. Scene changes, the back stack,
// overlays, load-screen locks and the restart are its other half.
//
// Main thread only, except subscribing to OnAppRestart and
// DuringSceneTransition.
class App : public engine::Behaviour {
 public:
  static constexpr const char* _appTag = "App";
  static constexpr const char* _startSceneName = "Startup";

  // A token that keeps the load scene up until it is returned (Dispose).
  class LoadScreenLock {
   public:
    virtual ~LoadScreenLock() = default;
    virtual void Dispose() = 0;
  };
  class LoadScreenLockImpl final : public LoadScreenLock {
   public:
    explicit LoadScreenLockImpl(engine::Ref<App> app) : _app(std::move(app)) {}
    // Returns the lock to the application object that issued it.
    void Dispose() override;

   private:
    engine::Ref<App> _app;
  };
  using LockPtr = std::shared_ptr<LoadScreenLock>;

  // Marks a surviving object that a restart must keep.
  class DoNotDestroyDuringRestart : public engine::Behaviour {};

  // Finishes a restart a frame after it was asked for (see RestartEverything).
  class AppRestarter : public engine::Behaviour {
   protected:
    void Start() override;

   private:
    static engine::Routine RestartRoutine(engine::Ref<AppRestarter> self);
  };

  ~App() override;

  // The live application object, or empty.
  static engine::Ref<App> Instance();

  // Where this object gets its preference assets (scene data).
  engine::Ref<Tolvar::Preferences> Preferences;
  // The intent of the current scene.
  Tolvar::Intent Intent;
  // Raised first thing when the whole application restarts.
  engine::Event<> OnAppRestart;
  // Raised while the load scene covers a scene change.
  engine::Event<> DuringSceneTransition;
  // Progress of the scene being loaded, 0 to 1.
  float SceneLoadProgress = 0.0f;
  // True once the last load-screen lock has been returned and memory freed.
  bool LoadingScreenFinished = false;

  // The live object's application preferences (empty when not configured).
  engine::Ref<AppPreferences> GetAppPreferences() const;

  // ---- readiness ----
  // Ends as soon as an application instance exists (checked once per frame).
  static engine::Routine IsReady();
  // Ends once an instance exists and its child start routines have all ended.
  static engine::Routine IsDoneStartingChildren();
  bool HasFinishedStartRoutines() const { return _hasFinishedStartRoutines; }

  // ---- scene flow ----
  // Starts the scene change on the live instance (a non-live object passes the
  // call on with the default flags). Clears the overlay name first.
  engine::RoutineHandle StartScene(Tolvar::Intent sceneName, bool addToBackStack = true,
                                   bool isAdditive = false, bool additiveLoadingScene = false);
  engine::Routine StartSceneRoutine(Tolvar::Intent intent, bool addToBackStack, bool additive,
                                    bool additiveLoadingScene);
  // Opens the one overlay scene additively.
  engine::RoutineHandle OpenOverlay(std::string overlayName);
  // Closes the overlay, or returns to the previous intent, or quits.
  engine::RoutineHandle GoBack();
  void ClearBackStack() { _backStack.clear(); }
  bool Finish() { return Finish(Intent); }
  bool Finish(const Tolvar::Intent& intent);
  const std::vector<Tolvar::Intent>& BackStack() const { return _backStack; }
  const std::string& CurrentOverlay() const { return _currentOverlay; }

  // The scene actually loaded for a requested name.
  virtual std::string GetOverrideScene(const std::string& sceneName) = 0;
  // An intent of the scene whose extras are the given map itself. The game's
  // application also leaves a breadcrumb for it.
  virtual Tolvar::Intent CreateIntent(std::string sceneName,
                                      std::shared_ptr<Tolvar::Intent::ExtrasMap> extras = nullptr) {
    return Tolvar::Intent(std::move(sceneName), std::move(extras));
  }
  // The registry of the application's dynamic references
  // (DynamicRefService::Live); none for an application that keeps none.
  virtual Corvane::DynamicRefService* References() { return nullptr; }

  // ---- load-screen locks ----
  LockPtr GetLoadScreenLock();
  void ReturnLoadScreenLock(LockPtr lock);
  engine::Routine ReturnLoadScreenLockRoutine(LockPtr lock);
  std::size_t LoadScreenLockCount() const { return _loadScreenLocks.size(); }
  // The load scene while it is up.
  engine::Scene LoadSceneInstance() const { return _loadSceneInstance; }

  // Reloads the load scene, destroys every surviving object without
  // DoNotDestroyDuringRestart and loads the first build scene again.
  void RestartEverything();
  // Run once a restart has destroyed the old objects and loaded the first
  // scene again; the game's application installs what must start over then
  // (the web calls' admission count). None: nothing more is done.
  static inline std::function<void()> AfterRestart;
  // Unloads every other loaded scene, one after another.
  static engine::Routine UnloadAllScenesExcept(std::string sceneName);

 protected:
  App();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Makes this object the live instance.
  void Init();
  engine::Routine StartRoutine();

  std::vector<Tolvar::Intent> _backStack;
  std::string _currentOverlay;
  bool _hasFinishedStartRoutines = false;
  std::vector<LockPtr> _loadScreenLocks;
  engine::Scene _loadSceneInstance;

 private:
  // A loadable name for a requested one (override, else the name itself),
  // asserting that the build can load it.
  std::string LoadableScene(const std::string& requested);
  engine::Routine ClearMemory(bool reloadBundles);
  engine::Routine GoBackRoutine();
  bool LoadSceneIsUp() const;
};

BOOST_DESCRIBE_STRUCT(App, (engine::Behaviour), ())

}  // namespace Tolvar
