#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "common/SerializableDictionary.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace Corvane {

// The graphics quality level of the run. At start it takes the player's saved
// choice, else a level recommended from the device model or its memory, and
// it sets the target frame rate from the level; every chosen level is stored
// under "QualitySettingLevel" (as its name) and announced.
//
// The stored choice is guarded both ways: a level is stored only when it is
// one of the engine's levels, so no bad value ever replaces it; a stored text
// that names no level is reported (warning with the text) and then replaced
// by the recommendation; a stored level the engine does not have is reported
// and kept, and the run uses the recommendation without storing it.
// Main thread only.
class QualitySettingsDetector : public engine::Behaviour {
 public:
  // Levels 0 to 4 are the indices of the engine's quality levels, which carry
  // these names in this order.
  enum class QualitySettingLevel : int32_t {
    VeryLowQuality = 0,
    LowQuality = 1,
    StandardQuality = 2,
    HighQuality = 3,
    VeryHighQuality = 4,
    Invalid = 5,
  };
  // Device model name to level (scene data).
  using DeviceQualityDictionary = SerializableDictionary<std::string, QualitySettingLevel>;

  static constexpr const char* QualityPreferenceKey = "QualitySettingLevel";

  // Raised after a level is chosen and stored, before the engine switches to
  // it: subscribers reading the engine's level still see the old one.
  engine::Event<> OnQualitySettingsUpdated;
  QualitySettingLevel CurrentQualitySettingLevel = QualitySettingLevel::Invalid;
  DeviceQualityDictionary _iOSDevices;
  DeviceQualityDictionary _androidDevices;
  bool ApplyQualityInEditor = false;

  // Chooses, stores, announces and applies a level. A level the engine does
  // not have (Invalid included) is refused with an error line; nothing changes.
  void SetQuality(QualitySettingLevel level);
  // The device table's level for this model, else by memory: below 3050 MB
  // LowQuality, below 6000 MB StandardQuality, otherwise HighQuality.
  QualitySettingLevel GetRecommendedQuality() const;
  // The stored level, or Invalid when none is stored or the stored value names
  // no level (that case with a warning quoting it).
  QualitySettingLevel CheckForSavedPreference() const;
  // The level an enumerator name stands for (exact, case-sensitive), else Invalid.
  static QualitySettingLevel AsQualitySettingLevel(std::string_view text);
  // The enumerator name of a level ("Invalid" for anything else).
  static std::string_view LevelName(QualitySettingLevel level);
  // Nothing with vertical sync on; else 30 frames per second for
  // StandardQuality and below, 60 above.
  static void SetTargetFrameRate(QualitySettingLevel level);
  // The start-up choice (see the class comment).
  void ApplyQualitySettings();
  // Whether the engine's level names match the enumerator names; the first
  // mismatch is logged as an error and ends the walk. Changes nothing.
  bool ValidateQualitySettingsList() const;
  // True when the application's detector runs at StandardQuality or above.
  static bool SwitchToUseSubSurfaceShaderMaterials();

 protected:
  void Start() override;

 private:
  // The engine's level count as a level bound.
  static int32_t EngineLevelCount();
  void Apply(QualitySettingLevel level, bool store);

  BOOST_DESCRIBE_CLASS(QualitySettingsDetector, (engine::Behaviour), (), (),
                       (CurrentQualitySettingLevel, _iOSDevices, _androidDevices, ApplyQualityInEditor))
};

BOOST_DESCRIBE_ENUM(QualitySettingsDetector::QualitySettingLevel, VeryLowQuality, LowQuality, StandardQuality,
                    HighQuality, VeryHighQuality, Invalid)

}  // namespace Corvane
