#include "common/SceneOverrides.h"

#include "common/App.h"
#include "common/Format.h"
#include "common/Preferences.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Tolvar::SceneOverrides, Tolvar::PrefScriptableObject);

namespace Tolvar {

namespace {
engine::Ref<SceneOverrides> LiveOverrides() {
  engine::Ref<App> app = App::Instance();
  if (!app || !app->Preferences) return {};
  return app->Preferences->GetPreference<SceneOverrides>();
}
}  // namespace

bool SceneOverrides::IsLandscapeMode() {
  auto o = LiveOverrides();
  return o && o->IsLandscape();
}

std::string SceneOverrides::GetOverride(const std::string& sceneName) const {
  if (IsLandscape()) return Corvane::Format(LandscapeFormat, sceneName);
  return sceneName;
}

std::string SceneOverrides::GetSceneOverride(const std::string& sceneName) {
  auto o = LiveOverrides();
  if (!o) return sceneName;
  return o->GetOverride(sceneName);
}

}  // namespace Tolvar
