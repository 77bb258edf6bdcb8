/*
 * Finds a camera shake preset through the running application's preference registry, asking the
 * registry again on each call and returning the preset by value, so the caller keeps no pointer
 * into the asset.
 */
#include "app/PlayerPreferences.h"

#include "common/App.h"
#include "common/Preferences.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::PlayerPreferences, Tolvar::PrefScriptableObject);

namespace Corvane {

std::optional<CameraShakePreset> PlayerPreferences::ShakePreset(GameConstants::ShakeType type) {
  const engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  const engine::Ref<PlayerPreferences> prefs =
      app && app->Preferences ? app->Preferences->GetPreference<PlayerPreferences>() : nullptr;
  const CameraShakePreset* preset = prefs ? CameraShakePreset::Find(prefs->ShakeInfo, type) : nullptr;
  if (!preset) return std::nullopt;
  return *preset;
}

}  // namespace Corvane
