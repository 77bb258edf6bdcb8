/*
 * Holds the start-up back in a routine until a probe resource loads, then replaces the scene.
 * Start launches the routine, a resume launches it again only if none is running, and every path
 * ends in Finish.
 */
#include "device/CorvaneObbDownloader.h"

#include "common/Preferences.h"
#include "common/SceneOverrides.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(Corvane::CorvaneObbDownloader, Tolvar::App);

namespace Corvane {

void CorvaneObbDownloader::Start() { _routine = StartCoroutine(EnsureObb()); }

void CorvaneObbDownloader::OnApplicationPause(bool paused) {
  if (!paused && !_routine.running()) _routine = StartCoroutine(EnsureObb());
}

std::string CorvaneObbDownloader::GetOverrideScene(const std::string& sceneName) {
  if (!SceneOverridesPref) return sceneName;
  // The first call swaps the preference for its runtime instance, once. If that yields none, the
  // reference stays empty and later calls return the name unchanged at the check above.
  if (!SceneOverridesLoaded) {
    SceneOverridesPref = Tolvar::Preferences::InstantiateRuntimePref(*SceneOverridesPref);
    SceneOverridesLoaded = true;
    if (!SceneOverridesPref) return sceneName;
  }
  return SceneOverridesPref->GetOverride(sceneName);
}

engine::Routine CorvaneObbDownloader::EnsureObb() {
  const bool present = static_cast<bool>(engine::Resources::Load(TestResourcePath));
  // Only a device with an available downloader and no probe goes on to fetch.
  if (!_downloader || !_downloader->IsAvailable() || present) {
    Finish();
    co_return;
  }
  // Requested once; the loop below only probes.
  _downloader->FetchExpansionFile();
  while (!engine::Resources::Load(TestResourcePath)) co_await engine::NextFrame{};
  co_await engine::Seconds{1.0f};
  Finish();
}

void CorvaneObbDownloader::Finish() {
  // Worked out before the destroy, since it reads this object's preference.
  const std::string next = GetOverrideScene(NextScene);
  engine::Object::Destroy(this);
  _routine = engine::RoutineHandle();
  engine::SceneManager::LoadScene(next, engine::LoadSceneMode::Single);
}

}  // namespace Corvane
