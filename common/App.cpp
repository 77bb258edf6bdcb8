/*
 * Keeps one application object alive for the run and moves the program between scenes. The first
 * object to wake takes the shared slot, runs its children's start routines together and then
 * enters the main scene. StartSceneRoutine does the loading for full scene changes, overlays and
 * steps back alike. A full change takes a load-screen lock, puts up the load scene, loads the
 * target on top of it and returns the lock; the load scene is unloaded once no lock is left. The
 * back stack normally has the current intent on top, which GoBackRoutine relies on.
 */
#include "common/App.h"

#include <algorithm>
#include <filesystem>

#include "common/AppPreferences.h"
#include "common/Format.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "engine/Application.h"
#include "engine/AsyncOperation.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Tolvar::App, engine::Behaviour);
ENGINE_TYPE(Tolvar::App::DoNotDestroyDuringRestart, engine::Behaviour);
ENGINE_TYPE(Tolvar::App::AppRestarter, engine::Behaviour);

namespace Tolvar {

namespace {

// The slot is a function-local static, so it is built on first use and does not depend on the
// initialisation order of other globals.
engine::Ref<App>& AppInstanceSlot() {
  static engine::Ref<App> instance;
  return instance;
}

// The separator goes only between items: "a" and "b" with ", " give "a, b", and an empty list
// gives an empty string.
std::string Join(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    out += items[i];
  }
  return out;
}

// Drops folders and extension, so "Scenes/Main.scene" becomes "Main" and can be compared with a
// plain scene name.
std::string SceneFileName(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

App::App() = default;
App::~App() = default;

engine::Ref<App> App::Instance() { return AppInstanceSlot(); }

engine::Ref<AppPreferences> App::GetAppPreferences() const {
  if (!Preferences) return {};
  return Preferences->GetPreference<AppPreferences>();
}

// ---- wake and start ----------------------------------------------------------

void App::Awake() {
  if (!Instance()) {
    Init();
    return;
  }
  // The first application object wins, whatever its class: this copy goes,
  // with its whole scene object.
  Log::Info(_appTag, Corvane::Format("An application object already exists; destroying '{0}'", gameObject().name()));
  engine::Destroy(engine::Ref<engine::GameObject>(&gameObject()));
}

void App::Init() {
  // The slot is filled before the AppAwake broadcast below, so its receivers can already use
  // Instance().
  AppInstanceSlot() = engine::Ref<App>(this);
  engine::DontDestroyOnLoad(engine::Ref<engine::GameObject>(&gameObject()));
  engine::Ref<AppPreferences> prefs = GetAppPreferences();
  Log::AssertNotNull(prefs, "App requires properly configured preferences");
  // Without preferences the object still holds the slot, but the log set-up and the AppAwake
  // broadcast are skipped.
  if (!prefs) return;
  if (!prefs->LogTags.empty()) {
    // Logged before the tags are disabled, so the notice is still written when this object's own
    // tag is on the list.
    Log::Info(_appTag, "Disabling logs " + Join(prefs->LogTags, ", "));
    for (const auto& tag : prefs->LogTags) Log::DisableTag(tag);
  }
  Log::SetPrefix(prefs->Prefix);
  Log::Info(_appTag, "Application object awake");
  gameObject().BroadcastMessage("AppAwake", {}, engine::SendMessageOptions::DontRequireReceiver);
}

void App::Start() { StartCoroutine(StartRoutine()); }

engine::Routine App::StartRoutine() {
  const auto services = GetComponentsInChildren<IAppRunRoutineOnStart>();
  Log::Info(_appTag, Corvane::Format("Starting {0} start routines", services.size()));
  std::vector<engine::RoutineHandle> running;
  running.reserve(services.size());
  // Every routine is started before the first is awaited, so they overlap and the total wait is
  // about that of the slowest, not the sum.
  for (const auto& service : services) running.push_back(StartCoroutine(service->AfterAppStart()));
  for (std::size_t i = 0; i < running.size(); ++i) {
    co_await running[i];
    // A failure is logged with its position counted from 1, and the loop goes on to the next
    // routine. The finished flag below therefore means ended, not succeeded.
    if (running[i].faulted()) Log::Error(_appTag, Corvane::Format("Start routine {0} of {1} failed", i + 1, running.size()));
  }
  _hasFinishedStartRoutines = true;
  Log::Info(_appTag, "Start routines done");

  const std::string active = engine::SceneManager::GetActiveScene().name();
  // rfind with position 0 is a prefix test: "Startup2" counts as a start scene, "MyStartup" does
  // not. An unnamed scene also leads to the main scene.
  if (active.rfind(_startSceneName, 0) == 0 || active.empty() || active.find("InitTestScene") != std::string::npos) {
    engine::Ref<AppPreferences> prefs = GetAppPreferences();
    if (!prefs) {
      Log::Error(_appTag, "No main scene to load: the application preferences are missing");
      co_return;
    }
    Log::Info(_appTag, Corvane::Format("Loading main scene '{0}'", prefs->MainScene));
    co_await StartSceneRoutine(Tolvar::Intent(prefs->MainScene), true, false, false);
    Log::Info(_appTag, Corvane::Format("Main scene '{0}' is up", prefs->MainScene));
  } else {
    // Started in some other scene (a development start): stay there.
    Intent = Tolvar::Intent(active);
    // The scene goes on the back stack as if it had been started normally, so GoBackRoutine finds
    // the current intent on top.
    _backStack.push_back(Intent);
  }
}

void App::OnDestroy() {
  // A duplicate destroyed by Awake comes through here too; the comparison keeps it from emptying
  // the slot of the live object.
  if (AppInstanceSlot().raw() == this) AppInstanceSlot() = engine::Ref<App>();
}

engine::Routine App::IsReady() {
  while (!Instance()) co_await engine::NextFrame{};
}

engine::Routine App::IsDoneStartingChildren() {
  while (!Instance() || !Instance()->_hasFinishedStartRoutines) co_await engine::NextFrame{};
}

// ---- scene flow --------------------------------------------------------------

std::string App::LoadableScene(const std::string& requested) {
  std::string name = GetOverrideScene(requested);
  if (!engine::SceneManager::CanLoad(name)) name = requested;
  Log::Assert(engine::SceneManager::CanLoad(name), "Unable to load scene '{0}'", name);
  return name;
}

engine::RoutineHandle App::StartScene(Tolvar::Intent sceneName, bool addToBackStack, bool isAdditive,
                                      bool additiveLoadingScene) {
  engine::Ref<App> live = Instance();
  if (!live) {
    Log::Error(_appTag, Corvane::Format("Cannot start scene '{0}': no application object", sceneName.SceneName()));
    return {};
  }
  if (live.get() != this) return live->StartScene(std::move(sceneName));
  // A name left here would make the next GoBack try to unload that overlay instead of stepping
  // back.
  _currentOverlay.clear();
  return StartCoroutine(StartSceneRoutine(std::move(sceneName), addToBackStack, isAdditive, additiveLoadingScene));
}

engine::Routine App::StartSceneRoutine(Tolvar::Intent intent, bool addToBackStack, bool additive,
                                       bool additiveLoadingScene) {
  SceneLoadProgress = 0.0f;
  if (!intent) {
    Log::Error(_appTag, "Cannot start a scene without an intent");
    co_return;
  }
  const std::string sceneToLoad = LoadableScene(intent.SceneName());
  engine::Ref<AppPreferences> prefs = GetAppPreferences();

  // An index of -1 means load by name. The scan ends at the first empty path or after 100 indices.
  int32_t buildIndex = -1;
  if (prefs && prefs->PreferBuiltInScenes) {
    for (int32_t i = 0; i < 100; ++i) {
      const std::string path = engine::SceneManager::ScenePathByBuildIndex(i);
      if (path.empty()) break;
      if (SceneFileName(path) == sceneToLoad) buildIndex = i;  // the last match wins
    }
  }

  // Copied because the next line overwrites Intent, while the merge below still needs the old
  // extras.
  const Tolvar::Intent previous = Intent;
  Intent = intent;
  if (additive && previous && !(previous == intent)) {
    // An additive scene inherits the extras it does not set itself. With a=1, b=2 before and b=3
    // in the new intent, the result is a=1, b=3.
    for (const auto& [key, value] : previous)
      if (!intent.Extras().ContainsKey(key)) intent.Extras().Add(key, value);
  }
  if (addToBackStack) _backStack.push_back(Intent);

  LockPtr lock;
  if (!additive) {
    // Taken before the load scene goes up, so another holder returning its lock meanwhile cannot
    // empty the list and unload the cover early.
    lock = GetLoadScreenLock();
    const std::string loadScene = LoadableScene(prefs ? prefs->LoadScene : std::string("LoadScreen"));
    Log::Info(_appTag, Corvane::Format("Scene change to '{0}' behind '{1}'", sceneToLoad, loadScene));
    auto loadOp = engine::SceneManager::LoadSceneAsync(
        loadScene, additiveLoadingScene ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
    if (loadOp) co_await loadOp;
    _loadSceneInstance = engine::SceneManager::GetSceneAt(engine::SceneManager::sceneCount() - 1);
    DuringSceneTransition();
    // Single mode has already replaced the old scenes. In additive mode they are still loaded
    // beneath the load scene and must be removed here.
    if (additiveLoadingScene) co_await UnloadAllScenesExcept(loadScene);
    if (prefs && prefs->ClearMemoryOnSceneTransitions)
      co_await ClearMemory(Intent && Intent.Extras().ContainsKey(Tolvar::Intent::ReloadBundles));
  }

  // The target is loaded additively even for a full change, because single mode would remove the
  // load scene that covers it.
  auto op = buildIndex >= 0 ? engine::SceneManager::LoadSceneAsync(buildIndex, engine::LoadSceneMode::Additive)
                            : engine::SceneManager::LoadSceneAsync(sceneToLoad, engine::LoadSceneMode::Additive);
  // Read straight after the request, with no await between, so that a scene requested later cannot
  // take the last place in the list.
  const engine::Scene target = engine::SceneManager::GetSceneAt(engine::SceneManager::sceneCount() - 1);
  if (op && !additive) op->completed.Add([target](engine::AsyncOperation&) { engine::SceneManager::SetActiveScene(target); });
  while (op) {
    // The state is read before the yield, so the loop runs one more frame after completion and the
    // final progress is recorded first.
    const bool done = op->isDone();
    SceneLoadProgress = op->progress();
    co_await engine::NextFrame{};
    if (done) break;
  }
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  // If someone else took a lock during the frames above, the list is not empty and this call waits
  // until that holder lets the load scene go.
  if (lock) co_await ReturnLoadScreenLockRoutine(lock);
}

engine::Routine App::ClearMemory(bool reloadBundles) {
  const auto parts = GetComponentsInChildren<IAppRunRoutineOnMemoryClearSceneChange>();
  std::vector<engine::RoutineHandle> running;
  running.reserve(parts.size());
  // All parts are started before any is awaited, so none may rely on another having finished its
  // clean-up.
  for (const auto& part : parts) running.push_back(StartCoroutine(part->OnMemoryClearSceneChange(reloadBundles)));
  for (auto& h : running) co_await h;
  // This engine keeps no unused assets to sweep and has no collector to run;
  // the two frames of the clean-up stay so that timing matches.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
}

engine::Routine App::UnloadAllScenesExcept(std::string sceneName) {
  // Collected first, because unloading while walking by index would shift the remaining scenes and
  // skip some.
  std::vector<engine::Scene> others;
  for (int32_t i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    const engine::Scene s = engine::SceneManager::GetSceneAt(i);
    if (s.name() != sceneName) others.push_back(s);
  }
  for (const engine::Scene& s : others) {
    auto op = engine::SceneManager::UnloadSceneAsync(s);
    if (op) co_await op;
  }
}

engine::RoutineHandle App::OpenOverlay(std::string overlayName) {
  // One name is all that is remembered, so only one overlay can be tracked. It stays off the back
  // stack; GoBackRoutine closes it by this name.
  Log::Assert(_currentOverlay.empty(), "Attempt to open second overlay when one exists. Unsupported.");
  _currentOverlay = overlayName;
  return StartCoroutine(StartSceneRoutine(Tolvar::Intent(std::move(overlayName)), false, true, false));
}

engine::RoutineHandle App::GoBack() { return StartCoroutine(GoBackRoutine()); }

engine::Routine App::GoBackRoutine() {
  if (!_currentOverlay.empty()) {
    const std::string overlay = _currentOverlay;
    // Cleared before the first await, so a second GoBack during the unload steps back a scene
    // instead of unloading the overlay again.
    _currentOverlay.clear();
    auto op = engine::SceneManager::UnloadSceneAsync(overlay);
    if (op) co_await op;
    co_await engine::NextFrame{};
    co_return;
  }
  // With Menu, Deck on the stack and Deck current, Deck is popped and Menu started without being
  // pushed again, leaving just Menu. The next call pops Menu, finds the stack empty and quits.
  if (!_backStack.empty() && _backStack.back() == Intent) _backStack.pop_back();
  if (!_backStack.empty()) {
    co_await StartSceneRoutine(_backStack.back(), false, false, false);
  } else {
    Log::Info(_appTag, "Nothing to go back to: quitting");
    engine::Application::Quit();
  }
}

bool App::Finish(const Tolvar::Intent& intent) {
  // Removes the first match from the bottom, so of two equal entries the older goes and the newer
  // stays.
  auto it = std::find(_backStack.begin(), _backStack.end(), intent);
  if (it == _backStack.end()) return false;
  _backStack.erase(it);
  return true;
}

// ---- load-screen locks -------------------------------------------------------

void App::LoadScreenLockImpl::Dispose() {
  if (!_app) return;
  // The list holds the lock by its shared pointer; find ours by identity.
  for (const auto& held : _app->_loadScreenLocks) {
    if (held.get() == this) {
      // The pointer is passed by value, so the lock outlives its removal from the list. The return
      // straight after matters, since that removal would invalidate this loop.
      _app->ReturnLoadScreenLock(held);
      return;
    }
  }
  // The lock was returned before. Null matches no held lock, so nothing is removed, but the
  // routine still checks whether the load scene can go.
  _app->ReturnLoadScreenLock(nullptr);
}

App::LockPtr App::GetLoadScreenLock() {
  auto lock = std::make_shared<LoadScreenLockImpl>(engine::Ref<App>(this));
  // The list shares ownership, so dropping the token without Dispose does not return the lock.
  _loadScreenLocks.push_back(lock);
  LoadingScreenFinished = false;
  return lock;
}

void App::ReturnLoadScreenLock(LockPtr lock) { StartCoroutine(ReturnLoadScreenLockRoutine(std::move(lock))); }

bool App::LoadSceneIsUp() const { return _loadSceneInstance.IsValid() && _loadSceneInstance.isLoaded(); }

engine::Routine App::ReturnLoadScreenLockRoutine(LockPtr lock) {
  auto it = std::find(_loadScreenLocks.begin(), _loadScreenLocks.end(), lock);
  if (it != _loadScreenLocks.end()) _loadScreenLocks.erase(it);
  // Only the return that empties the list unloads the scene; earlier ones just wait for it to
  // disappear. With two locks, the first return leaves one and waits, the second leaves none and
  // unloads, and then both end.
  if (!_loadScreenLocks.empty() || !LoadSceneIsUp()) {
    auto gone = engine::Until([this] { return !LoadSceneIsUp(); });
    co_await gone;
    co_return;
  }
  auto op = engine::SceneManager::UnloadSceneAsync(_loadSceneInstance);
  if (op) {
    auto gone = engine::Until([this] { return !LoadSceneIsUp(); });
    co_await gone;
  } else {
    Log::Error(_appTag, "The load scene could not be unloaded");
  }
  // No unused assets to sweep nor collector to run in this engine (see ClearMemory).
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  LoadingScreenFinished = true;
  Log::Info(_appTag, "Load screen finished");
}

// ---- restart -----------------------------------------------------------------

void App::RestartEverything() {
  Log::Info(_appTag, "Restarting everything");
  // Raised while the old objects still exist, so subscribers can let go of their state before
  // anything is destroyed.
  OnAppRestart();
  engine::Ref<AppPreferences> prefs = GetAppPreferences();
  engine::SceneManager::LoadScene(prefs ? prefs->LoadScene : std::string("LoadScreen"), engine::LoadSceneMode::Single);
  engine::Ref<engine::GameObject> restarter = engine::GameObject::Create("Restarter");
  restarter->AddComponent<AppRestarter>();
  // The restarter must be persistent to outlive the scene load requested above and finish the job
  // a frame later.
  engine::DontDestroyOnLoad(restarter);
}

void App::AppRestarter::Start() { StartCoroutine(RestartRoutine(engine::Ref<AppRestarter>(this))); }

engine::Routine App::AppRestarter::RestartRoutine(engine::Ref<AppRestarter> self) {
  co_await engine::NextFrame{};
  for (const auto& root : engine::SceneManager::persistentScene().GetRootGameObjects()) {
    // Destruction is immediate because an old application object still in the slot when the first
    // scene loads would make the new one destroy itself in Awake. The restarter has no marker
    // either, so it goes too.
    if (root && !root->GetComponent<DoNotDestroyDuringRestart>()) engine::DestroyImmediate(root);
  }
  // This step goes on although the restarter itself is gone now.
  engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
  if (AfterRestart) AfterRestart();
  (void)self;
}

}  // namespace Tolvar
