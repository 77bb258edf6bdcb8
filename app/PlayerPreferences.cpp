#include "app/PlayerPreferences.h"

#include "common/App.h"
#include "common/Format.h"
#include "common/Preferences.h"
#include "engine/PlayerPrefs.h"
#include "engine/TypeRegistration.h"
#include "net/ServerPreferences.h"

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

std::string PlayerPreferences::StoredKey(std::string_view key) {
  return Corvane::Format("{0}_{1}", Tolvar::EnvironmentName(Corvane::ServerPreferences::Current()->Env), key);
}

std::string PlayerPreferences::GetString(std::string_view key, std::string_view defaultValue) {
  return engine::PlayerPrefs::GetString(StoredKey(key), defaultValue);
}

int32_t PlayerPreferences::GetInt(std::string_view key, int32_t defaultValue) {
  return engine::PlayerPrefs::GetInt(StoredKey(key), defaultValue);
}

float PlayerPreferences::GetFloat(std::string_view key, float defaultValue) {
  return engine::PlayerPrefs::GetFloat(StoredKey(key), defaultValue);
}

void PlayerPreferences::SetString(std::string_view key, std::string_view value) {
  engine::PlayerPrefs::SetString(StoredKey(key), value);
  engine::PlayerPrefs::Save();
}

void PlayerPreferences::SetInt(std::string_view key, int32_t value) {
  engine::PlayerPrefs::SetInt(StoredKey(key), value);
  engine::PlayerPrefs::Save();
}

void PlayerPreferences::SetFloat(std::string_view key, float value) {
  engine::PlayerPrefs::SetFloat(StoredKey(key), value);
  engine::PlayerPrefs::Save();
}

bool PlayerPreferences::HasKey(std::string_view key) { return engine::PlayerPrefs::HasKey(StoredKey(key)); }

}  // namespace Corvane
