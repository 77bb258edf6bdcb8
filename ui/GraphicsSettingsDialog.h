#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "app/GraphicsSettingsResolution.h"
#include "app/StartupDisplaySetup.h"
#include "engine/routine/Routine.h"
#include "ui/CanvasDialog.h"
#include "ui/QualitySettingsDetector.h"

namespace engine {
class Dropdown;
class Toggle;
}  // namespace engine

class FullscreenConfirmDialog;

namespace Corvane {

// One option of the quality list: its label's localization key and its level.
struct SettingsLevels {
  std::string LocKey;
  QualitySettingsDetector::QualitySettingLevel QualityLevelEnum =
      QualitySettingsDetector::QualitySettingLevel::StandardQuality;
};
BOOST_DESCRIBE_STRUCT(SettingsLevels, (), (LocKey, QualityLevelEnum))

// The graphics settings: the quality level, chosen in a list and applied only
// through the apply control, and on desktop systems full screen and the
// resolution. A display change that needs confirmation is applied at once
// and kept only when the player confirms it (the confirmation answers No by
// itself after its time-out); however else the question ends (closed from
// outside, this dialog closed or destroyed first), the previous display
// settings come back. Each applied change is reported through SettingsReport. Main thread only.
class GraphicsSettingsDialog : public CanvasDialog {
 public:
  using Resolution = GraphicsSettingsResolution;
  using QualitySettingLevel = QualitySettingsDetector::QualitySettingLevel;
  using Prefs = StartupDisplaySetup::Prefs;

  engine::Ref<engine::Dropdown> _qualityLevelDropdown;
  engine::Ref<engine::Dropdown> _resolutionDropdown;
  engine::Ref<engine::Toggle> _applyInEditorToggle;
  engine::Ref<engine::Toggle> _fullscreen;
  // The quality list, in display order.
  std::vector<SettingsLevels> _dropdownOptions;
  // The timed yes/no question of a display change.
  engine::Ref<FullscreenConfirmDialog> _fullscreenConfirmDialog;
  std::vector<Resolution> _acceptedResolutions;
  std::vector<Resolution> _attainableResolutions;

  // The settings report: the quality level's name and the full-screen flag.
  // The telemetry service sets it; none: nothing is reported.
  static inline std::function<void(std::string_view qualityLevel, bool fullscreen)> SettingsReport;

  // On the template: a copy shown with background; none without a dialog stack.
  engine::Ref<GraphicsSettingsDialog> Show() const;
  // The application's detector, or none.
  static engine::Ref<QualitySettingsDetector> QualityDetector();

  void Init();
  void InitializeQualityDropdown();
  void OnScreenPrefsUpdated(const Prefs& prefs);
  // Control handlers.
  void OnQualitySelectionChanged(int32_t index);
  void ApplyChanges();
  void OnFullscreenChange(bool value);
  void OnResolutionChange(int32_t index);
  void OnApplyInEditorToggled(bool value);
  void OnAttemptApplyScreenPrefs(bool needsConfirmation);

  QualitySettingLevel CurrentQualityLevel() const { return _currentQualityLevel; }
  bool IsDirty() const { return _isDirty; }
  const Prefs& CurrentScreenPrefs() const { return _currentScreenPrefs; }
  const Prefs& NextScreenPrefs() const { return _nextScreenPrefs; }

 protected:
  void Start() override;
  void OnDialogDestroy() override;

 private:
  engine::Routine StartRoutine();
  void Report() const;
  // The confirmation's answers.
  void KeepScreenPrefs();
  void RevertScreenPrefs();
  // Ends the question awaiting an answer, if any: kept, or the previous
  // display settings applied again.
  void EndConfirmation(bool kept);
  // The question ends unconfirmed (and closes, if still open).
  void DropPendingConfirmation();

  QualitySettingLevel _currentQualityLevel = QualitySettingLevel::Invalid;
  Prefs _currentScreenPrefs;
  Prefs _nextScreenPrefs;
  bool _isDirty = false;
  // The open question about an applied, not yet kept display change.
  engine::Ref<FullscreenConfirmDialog> _pendingQuestion;

  BOOST_DESCRIBE_CLASS(GraphicsSettingsDialog, (CanvasDialog), (), (),
                       (_qualityLevelDropdown, _resolutionDropdown, _applyInEditorToggle, _fullscreen,
                        _dropdownOptions, _fullscreenConfirmDialog, _acceptedResolutions,
                        _attainableResolutions))
};

}  // namespace Corvane
