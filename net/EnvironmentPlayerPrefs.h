#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvane {

// Player settings and small client state in the engine's key/value store.
// Every key is stored as "<environment>_<key>" under the backend environment
// of the build (ServerPreferences), read anew on every call, and every write
// saves the store at once.
class EnvironmentPlayerPrefs {
 public:
  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static int32_t GetInt(std::string_view key, int32_t defaultValue);
  static float GetFloat(std::string_view key, float defaultValue);
  // Store the value, then save the store to disk.
  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  // The key as stored: "{0}_{1}" with the current environment's name.
  static std::string StoredKey(std::string_view key);
};

}  // namespace Corvane
