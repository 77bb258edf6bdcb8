#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "app/CameraShakePreset.h"
#include "common/PrefScriptableObject.h"
#include "engine/math/Vector3.h"
#include "net/Environment.h"

namespace Corvane {

// Player settings and small client state in the engine's key/value store.
// Every key is stored as "<environment>_<key>" under the backend environment
// of the build (ServerPreferences), read anew on every call, and every write
// saves the store at once. The same class is a preference asset with a few
// battle-presentation values.
class PlayerPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(PlayerPreferences)

 public:
  PlayerPreferences() = default;

  engine::Vector3 PopupOffset{300.0f, 0.0f, 0.0f};
  float PopupZOffsetOpponent = 250.0f;
  float PopupFontMultiplier = 2.0f;
  float StatChangeTotalTime = 1.0f;
  float PopupShowTime = 2.0f;
  float PopupFadeTime = 1.0f;
  bool CanReplacePawnsOnFullBoard = false;
  float WrpTapHoldLength = 2.0f;
  float WrpInspectThreshold = 0.2f;
  float PawnTapHoldLength = 2.0f;
  float PawnInspectThreshold = 0.2f;
  // The camera shakes by preset name; the first entry of a name wins.
  std::vector<CameraShakePreset> ShakeInfo;

  static std::string GetString(std::string_view key, std::string_view defaultValue);
  static int32_t GetInt(std::string_view key, int32_t defaultValue);
  static float GetFloat(std::string_view key, float defaultValue);
  // Store the value, then save the store to disk.
  static void SetString(std::string_view key, std::string_view value);
  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);

  // The running application's camera shake preset of the name (the first
  // of that name), none without an application, its player preferences or
  // such a preset.
  static std::optional<CameraShakePreset> ShakePreset(GameConstants::ShakeType type);

  // The key as stored: "{0}_{1}" with the current environment's name.
  static std::string StoredKey(std::string_view key);
};

BOOST_DESCRIBE_STRUCT(PlayerPreferences, (Tolvar::PrefScriptableObject),
                      (PopupOffset, PopupZOffsetOpponent, PopupFontMultiplier, StatChangeTotalTime,
                       PopupShowTime, PopupFadeTime, CanReplacePawnsOnFullBoard, WrpTapHoldLength,
                       WrpInspectThreshold, PawnTapHoldLength, PawnInspectThreshold, ShakeInfo))

}  // namespace Corvane
