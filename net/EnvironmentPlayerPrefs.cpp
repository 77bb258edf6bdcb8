/*
 * Keeps a separate set of player settings for each backend environment by prefixing keys before
 * they reach the engine's store. Readers, writers and HasKey all build the key through StoredKey,
 * so a value is found again only under the environment that wrote it.
 */
#include "net/EnvironmentPlayerPrefs.h"

#include "common/Format.h"
#include "engine/PlayerPrefs.h"
#include "net/Environment.h"
#include "net/ServerPreferences.h"

namespace Corvane {

// With Env at prod, "volume" becomes "prod_volume". A value outside the enum has an empty name and
// gives "_volume". Changing this format orphans the values already stored.
std::string EnvironmentPlayerPrefs::StoredKey(std::string_view key) {
  return Corvane::Format("{0}_{1}", Tolvar::EnvironmentName(Corvane::ServerPreferences::Current()->Env), key);
}

std::string EnvironmentPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return engine::PlayerPrefs::GetString(StoredKey(key), defaultValue);
}

int32_t EnvironmentPlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  return engine::PlayerPrefs::GetInt(StoredKey(key), defaultValue);
}

float EnvironmentPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return engine::PlayerPrefs::GetFloat(StoredKey(key), defaultValue);
}

void EnvironmentPlayerPrefs::SetString(std::string_view key, std::string_view value) {
  engine::PlayerPrefs::SetString(StoredKey(key), value);
  engine::PlayerPrefs::Save();
}

void EnvironmentPlayerPrefs::SetInt(std::string_view key, int32_t value) {
  engine::PlayerPrefs::SetInt(StoredKey(key), value);
  engine::PlayerPrefs::Save();
}

void EnvironmentPlayerPrefs::SetFloat(std::string_view key, float value) {
  engine::PlayerPrefs::SetFloat(StoredKey(key), value);
  engine::PlayerPrefs::Save();
}

bool EnvironmentPlayerPrefs::HasKey(std::string_view key) {
  return engine::PlayerPrefs::HasKey(StoredKey(key));
}

}  // namespace Corvane
