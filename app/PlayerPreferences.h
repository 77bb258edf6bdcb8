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
#include "net/EnvironmentPlayerPrefs.h"

namespace Corvane {

// A preference asset with a few battle-presentation values; the player
// settings it reads and writes as a class (GetString, SetInt, ...) are the
// environment's store of the net layer.
class PlayerPreferences : public Tolvar::PrefScriptableObject, public EnvironmentPlayerPrefs {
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

  // The running application's camera shake preset of the name (the first
  // of that name), none without an application, its player preferences or
  // such a preset.
  static std::optional<CameraShakePreset> ShakePreset(GameConstants::ShakeType type);
};

BOOST_DESCRIBE_STRUCT(PlayerPreferences, (Tolvar::PrefScriptableObject),
                      (PopupOffset, PopupZOffsetOpponent, PopupFontMultiplier, StatChangeTotalTime,
                       PopupShowTime, PopupFadeTime, CanReplacePawnsOnFullBoard, WrpTapHoldLength,
                       WrpInspectThreshold, PawnTapHoldLength, PawnInspectThreshold, ShakeInfo))

}  // namespace Corvane
