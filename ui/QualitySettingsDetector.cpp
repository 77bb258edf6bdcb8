/*
 * Picks the graphics level at start and on request, and applies it to the engine. Start checks the
 * engine's level names, then ApplyQualitySettings reads the saved choice and falls back to a
 * recommendation when that choice is missing or unusable. A recommended or requested level goes
 * through Apply, which checks the range, stores, announces and then switches the engine. A usable
 * saved level skips Apply, so it is neither stored again nor announced. Level numbers double as
 * engine indices, which is why they are compared with the engine's level count.
 */
#include "ui/QualitySettingsDetector.h"

#include <array>
#include <string>

#include "app/PlayerPreferences.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/Application.h"
#include "engine/SystemInfo.h"
#include "engine/TypeRegistration.h"
#include "engine/render/QualitySettings.h"
#include "platform/json/JsonError.h"

ENGINE_TYPE(Corvane::QualitySettingsDetector, engine::Behaviour);

namespace Corvane {
namespace {

using Level = QualitySettingsDetector::QualitySettingLevel;

constexpr std::string_view kQualitySettingsTag = "QualitySettings";

// Indexed by the level's number, so the order must follow the enumerator values. The last entry
// gives LevelName its answer for numbers outside 0 to 4.
constexpr std::array<std::string_view, 6> kNames{"VeryLowQuality", "LowQuality",      "StandardQuality",
                                                 "HighQuality",    "VeryHighQuality", "Invalid"};

// A level index 0..4 as a level, else Invalid.
Level FromIndex(int32_t index) {
  return index >= 0 && index < 5 ? static_cast<Level>(index) : Level::Invalid;
}

// When the text comes back cut, dots go before the closing quote, so a log reader can tell a
// shortened value from a whole one.
std::string Quoted(std::string_view text) {
  bool cut = false;
  std::string shown = platform::json::detail::PathName(text, cut);
  return "\"" + shown + (cut ? "...\"" : "\"");
}

}  // namespace

std::string_view QualitySettingsDetector::LevelName(QualitySettingLevel level) {
  const auto i = static_cast<int32_t>(level);
  return i >= 0 && i < 5 ? kNames[static_cast<std::size_t>(i)] : kNames[5];
}

QualitySettingsDetector::QualitySettingLevel QualitySettingsDetector::AsQualitySettingLevel(
    std::string_view text) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == text) return static_cast<Level>(i);
  return Level::Invalid;
}

int32_t QualitySettingsDetector::EngineLevelCount() {
  return static_cast<int32_t>(engine::QualitySettings::names().size());
}

void QualitySettingsDetector::Start() {
  (void)ValidateQualitySettingsList();
  // Runs whatever the name check found: a mismatch is logged, but levels are applied by index and
  // do not depend on the names.
  ApplyQualitySettings();
}

bool QualitySettingsDetector::ValidateQualitySettingsList() const {
  const auto& names = engine::QualitySettings::names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An engine level at index 5 or above has no counterpart here and is reported as well. A list
    // shorter than five passes as long as the names it has match.
    const std::string_view expected = i < 5 ? kNames[i] : std::string_view("no level");
    if (names[i] != expected) {
      Tolvar::Log::Error(kQualitySettingsTag, "Quality level " + std::to_string(i) + " is named " +
                                                  Quoted(names[i]) + " where the game expects " +
                                                  std::string(expected));
      return false;
    }
  }
  return true;
}

QualitySettingsDetector::QualitySettingLevel QualitySettingsDetector::CheckForSavedPreference() const {
  const std::string text = PlayerPreferences::GetString(QualityPreferenceKey, "");
  if (text.empty()) {
    // An empty result although the key exists means the entry holds no usable text, for example an
    // integer. Without the key there is simply no choice yet, which deserves no warning.
    if (PlayerPreferences::HasKey(QualityPreferenceKey))
      Tolvar::Log::Warn(kQualitySettingsTag,
                        "The stored quality level is not a level name; it counts as no saved choice");
    return Level::Invalid;
  }
  const Level saved = AsQualitySettingLevel(text);
  if (saved == Level::Invalid)
    Tolvar::Log::Warn(kQualitySettingsTag, "The stored quality level " + Quoted(text) +
                                               " is not a level name; it counts as no saved choice");
  return saved;
}

QualitySettingsDetector::QualitySettingLevel QualitySettingsDetector::GetRecommendedQuality() const {
  // An exact model match wins over memory, so a listed model with 1024 MB still gets its table
  // level.
  if (auto found = _androidDevices.find(engine::SystemInfo::deviceModel()); found != _androidDevices.end())
    return found->second;
  const int32_t memory = engine::SystemInfo::systemMemorySize();
  // 3049 MB gives LowQuality, 3050 and 5999 MB give StandardQuality, and 6000 MB gives
  // HighQuality. VeryHighQuality can come only from the device table.
  if (memory < 3050) return Level::LowQuality;
  if (memory < 6000) return Level::StandardQuality;
  return Level::HighQuality;
}

void QualitySettingsDetector::ApplyQualitySettings() {
  const Level saved = CheckForSavedPreference();
  const int32_t levels = EngineLevelCount();
  const int32_t engineLevel = engine::QualitySettings::GetQualityLevel();
  // An engine level outside 0 to 4 sets no frame rate here. Apply sets the rate again when a
  // recommendation is taken.
  if (FromIndex(engineLevel) != Level::Invalid) SetTargetFrameRate(FromIndex(engineLevel));

  const auto savedIndex = static_cast<int32_t>(saved);
  if (saved == Level::Invalid || savedIndex >= levels) {
    const Level recommended = GetRecommendedQuality();
    // The player's choice stays stored when only this engine lacks its level.
    const bool keepStored = saved != Level::Invalid;
    if (keepStored)
      Tolvar::Log::Warn(kQualitySettingsTag, "The stored quality level " + std::string(LevelName(saved)) +
                                                 " is not one of the " + std::to_string(levels) +
                                                 " levels; it stays stored and this run uses " +
                                                 std::string(LevelName(recommended)));
    // With three engine levels a recommended HighQuality (3) does not fit and Apply would refuse
    // it with an error. The engine's own level is taken over instead, and nothing is stored or
    // announced.
    if (static_cast<int32_t>(recommended) < levels) {
      Apply(recommended, !keepStored);
    } else {
      CurrentQualitySettingLevel = FromIndex(engineLevel);
    }
    return;
  }
  CurrentQualitySettingLevel = saved;
  if (engineLevel != savedIndex) engine::QualitySettings::SetQualityLevel(savedIndex);
}

void QualitySettingsDetector::SetQuality(QualitySettingLevel level) { Apply(level, true); }

void QualitySettingsDetector::Apply(QualitySettingLevel level, bool store) {
  const auto index = static_cast<int32_t>(level);
  // Checked before anything changes, since an enum value can hold a number outside its
  // enumerators. Invalid has its own test because an engine with six or more levels would let
  // index 5 through.
  if (level == Level::Invalid || index < 0 || index >= EngineLevelCount()) {
    Tolvar::Log::Error(kQualitySettingsTag,
                       "Quality level " + std::to_string(index) + " is not one of the engine's " +
                           std::to_string(EngineLevelCount()) + " levels; the quality stays " +
                           std::string(LevelName(CurrentQualitySettingLevel)));
    return;
  }
  // Set before the announcement, so a subscriber reads the new level here while the engine still
  // reports the old one.
  CurrentQualitySettingLevel = level;
  if (store) PlayerPreferences::SetString(QualityPreferenceKey, LevelName(level));
  // A failing subscriber is logged; the switch itself goes on, so what is
  // stored and what the engine renders stay the same level.
  OnQualitySettingsUpdated.RaiseReporting([](std::uint64_t, const std::exception_ptr& fault) {
    Tolvar::Log::Exception(kQualitySettingsTag, fault);
  });
  engine::QualitySettings::SetQualityLevel(index);
  SetTargetFrameRate(level);
}

void QualitySettingsDetector::SetTargetFrameRate(QualitySettingLevel level) {
  if (engine::QualitySettings::vSyncCount() != 0) return;
  engine::Application::SetTargetFrameRate(static_cast<int32_t>(level) <= 2 ? 30 : 60);
}

bool QualitySettingsDetector::SwitchToUseSubSurfaceShaderMaterials() {
  engine::Ref<QualitySettingsDetector> detector = DynamicRef<>::FindByType<QualitySettingsDetector>();
  if (!detector) return false;
  const auto level = static_cast<int32_t>(detector->CurrentQualitySettingLevel);
  // The upper bound keeps Invalid (5), the value before a level is chosen, from counting as a high
  // level.
  return level >= 2 && level <= 4;
}

}  // namespace Corvane
