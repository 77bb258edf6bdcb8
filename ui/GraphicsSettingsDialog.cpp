/*
 * Connects the dialog's controls to two separate paths. A quality choice is only remembered and
 * marked dirty until ApplyChanges hands it to the detector. A display change is written to
 * _nextScreenPrefs and applied at once; it is then saved and copied to _currentScreenPrefs,
 * directly or after a Yes, or else _currentScreenPrefs is applied again. _pendingQuestion marks an
 * unanswered question, and clearing it before acting on the answer lets several closing events
 * arrive while only the first one counts.
 */
#include "ui/GraphicsSettingsDialog.h"

#include "app/Localization.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "ui/FullscreenConfirmDialog.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::GraphicsSettingsDialog, CanvasDialog);

namespace Corvane {

engine::Ref<GraphicsSettingsDialog> GraphicsSettingsDialog::Show() const {
  engine::Ref<Tolvar::DialogStack> stack = AppDialogStack();
  if (!stack) {
    Tolvar::Log::Error("GraphicsSettingsDialog", "No dialog stack to show " + name() + " on");
    return {};
  }
  return stack->ShowDialog(*this, true);
}

engine::Ref<QualitySettingsDetector> GraphicsSettingsDialog::QualityDetector() {
  return DynamicRef<>::FindByType<QualitySettingsDetector>();
}

void GraphicsSettingsDialog::Start() { StartCoroutine(StartRoutine()); }

engine::Routine GraphicsSettingsDialog::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  // Without a detector the level stays Invalid, and the list shows its first option unless an
  // option carries that level.
  if (engine::Ref<QualitySettingsDetector> detector = QualityDetector())
    _currentQualityLevel = detector->CurrentQualitySettingLevel;
  Init();
}

void GraphicsSettingsDialog::Init() {
  if (_fullscreen) _fullscreen->gameObject().SetActive(false);
  InitializeQualityDropdown();
  _currentScreenPrefs = StartupDisplaySetup::GetActivePrefs();
  OnScreenPrefsUpdated(_currentScreenPrefs);
}

void GraphicsSettingsDialog::InitializeQualityDropdown() {
  if (!_qualityLevelDropdown) return;
  // The listener is taken off before the rebuild and added back at the end, so calling this again
  // does not register it twice.
  _qualityLevelDropdown->onValueChanged.RemoveListener(this,
                                                       &GraphicsSettingsDialog::OnQualitySelectionChanged);
  _qualityLevelDropdown->ClearOptions();
  std::vector<std::string> labels;
  labels.reserve(_dropdownOptions.size());
  // -1 means no match yet. The first option with the current level wins over later duplicates, and
  // without a match entry 0 is shown while _currentQualityLevel stays unchanged.
  int32_t selected = -1;
  for (std::size_t i = 0; i < _dropdownOptions.size(); ++i) {
    labels.push_back(Localization::GetLocalizedString(_dropdownOptions[i].LocKey));
    if (selected < 0 && _dropdownOptions[i].QualityLevelEnum == _currentQualityLevel)
      selected = static_cast<int32_t>(i);
  }
  _qualityLevelDropdown->AddOptions(labels);
  _qualityLevelDropdown->SetValueWithoutNotify(selected < 0 ? 0 : selected);
  _qualityLevelDropdown->onValueChanged.AddListener(this, &GraphicsSettingsDialog::OnQualitySelectionChanged);
}

void GraphicsSettingsDialog::OnScreenPrefsUpdated(const Prefs& prefs) {
  // Makes the given settings the base of the next edit. Called with the current settings after a
  // refusal or a revert, it also discards the values that were tried.
  _nextScreenPrefs = prefs.Clone();
  if (!_fullscreen) return;
  _fullscreen->onValueChanged.RemoveListener(this, &GraphicsSettingsDialog::OnFullscreenChange);
  // Set without notice and with the listener off, because showing a value is not a player's choice
  // and must not start another display change.
  _fullscreen->SetIsOnWithoutNotify(_nextScreenPrefs.Fullscreen);
  _fullscreen->onValueChanged.AddListener(this, &GraphicsSettingsDialog::OnFullscreenChange);
}

void GraphicsSettingsDialog::OnQualitySelectionChanged(int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _dropdownOptions.size()) return;
  const QualitySettingLevel level = _dropdownOptions[static_cast<std::size_t>(index)].QualityLevelEnum;
  if (level == _currentQualityLevel) return;
  _currentQualityLevel = level;
  _isDirty = true;
}

void GraphicsSettingsDialog::ApplyChanges() {
  if (!_isDirty) return;
  engine::Ref<QualitySettingsDetector> detector = QualityDetector();
  // The dirty flag stays set on this way out, so a later call can still apply the choice.
  if (!detector) {
    Tolvar::Log::Error("GraphicsSettingsDialog", "No quality detector to apply the quality level to");
    return;
  }
  detector->SetQuality(_currentQualityLevel);
  _isDirty = false;
  // A level the detector refused (it says why) is not reported as applied.
  if (detector->CurrentQualitySettingLevel == _currentQualityLevel) Report();
}

void GraphicsSettingsDialog::Report() const {
  if (SettingsReport)
    SettingsReport(QualitySettingsDetector::LevelName(_currentQualityLevel), _currentScreenPrefs.Fullscreen);
}

void GraphicsSettingsDialog::OnFullscreenChange(bool value) {
  _nextScreenPrefs.Fullscreen = value;
  // The new value doubles as the confirmation flag: turning full screen on asks the player,
  // turning it off is kept straight away.
  OnAttemptApplyScreenPrefs(value);
}

void GraphicsSettingsDialog::OnResolutionChange(int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _attainableResolutions.size()) return;
  _nextScreenPrefs.Resolution = _attainableResolutions[static_cast<std::size_t>(index)];
  OnAttemptApplyScreenPrefs(true);
}

void GraphicsSettingsDialog::OnApplyInEditorToggled(bool value) {
  if (engine::Ref<QualitySettingsDetector> detector = QualityDetector())
    detector->ApplyQualityInEditor = value;
}

void GraphicsSettingsDialog::OnAttemptApplyScreenPrefs(bool needsConfirmation) {
  // A change asked while another awaits its answer replaces it: the earlier
  // one goes unconfirmed first.
  if (_pendingQuestion) {
    // Dropping the question reverts the display and resets _nextScreenPrefs to the current
    // settings, so the new request has to be copied first. For example, full screen awaits its
    // answer when a resolution is picked: the drop goes back to windowed mode, then the copy
    // restores full screen with the new resolution for Apply.
    const Prefs next = _nextScreenPrefs.Clone();
    DropPendingConfirmation();
    _nextScreenPrefs = next;
  }
  if (!StartupDisplaySetup::Apply(_nextScreenPrefs)) {
    // Refused (it says why): the controls show the settings that stay.
    OnScreenPrefsUpdated(_currentScreenPrefs);
    return;
  }
  if (!needsConfirmation) {
    StartupDisplaySetup::SavePrefs(_nextScreenPrefs);
    _currentScreenPrefs = _nextScreenPrefs.Clone();
    OnScreenPrefsUpdated(_currentScreenPrefs);
    Report();
    return;
  }
  engine::Ref<FullscreenConfirmDialog> question;
  if (_fullscreenConfirmDialog) {
    // The answers hold a reference that they test when called, so an answer that comes after this
    // dialog is gone does nothing.
    engine::Ref<GraphicsSettingsDialog> self(this);
    question = _fullscreenConfirmDialog->Show(
        [self] {
          if (self) self->EndConfirmation(true);
        },
        [self] {
          if (self) self->EndConfirmation(false);
        });
  }
  // A change nobody can confirm is not kept.
  if (!question) {
    Tolvar::Log::Error("GraphicsSettingsDialog",
                       "The display change cannot be confirmed; the previous display settings stay");
    RevertScreenPrefs();
    return;
  }
  // Whatever ends the question without its Yes (its No, its time-out, Clear,
  // Pop, its destruction) brings the previous settings back, and so does this
  // dialog's own closing while it waits.
  _pendingQuestion = question;
  question->DialogClosed.Add(this, &GraphicsSettingsDialog::DropPendingConfirmation);
  // This dialog's own event outlives a single question, so removing the handler first keeps it
  // registered once however many questions are asked.
  DialogClosed.Remove(this, &GraphicsSettingsDialog::DropPendingConfirmation);
  DialogClosed.Add(this, &GraphicsSettingsDialog::DropPendingConfirmation);
}

void GraphicsSettingsDialog::EndConfirmation(bool kept) {
  if (!_pendingQuestion) return;
  // The handler and the pending mark go before the answer is acted on. When the question closes
  // after its Yes, no handler is left to revert the change, and a further call returns at the
  // check above.
  _pendingQuestion->DialogClosed.Remove(this, &GraphicsSettingsDialog::DropPendingConfirmation);
  _pendingQuestion = {};
  if (kept)
    KeepScreenPrefs();
  else
    RevertScreenPrefs();
}

void GraphicsSettingsDialog::DropPendingConfirmation() {
  // Copied because EndConfirmation clears the member, and the question may still have to be closed
  // afterwards. If that closing triggers its No, nothing is pending any more and the display is
  // not reverted twice.
  engine::Ref<FullscreenConfirmDialog> question = _pendingQuestion;
  EndConfirmation(false);
  // Closes the question when this dialog went first; a second notice of a
  // closed question does nothing.
  if (question && question->IsOpen()) question->Dismiss();
}

void GraphicsSettingsDialog::KeepScreenPrefs() {
  // The settings were already applied when the question was opened, so a Yes only has to save them
  // and make them current.
  StartupDisplaySetup::SavePrefs(_nextScreenPrefs);
  _currentScreenPrefs = _nextScreenPrefs.Clone();
  OnScreenPrefsUpdated(_currentScreenPrefs);
  Report();
}

void GraphicsSettingsDialog::RevertScreenPrefs() {
  // The settings in force before the change are a screen size (they were read
  // from the screen or applied); a refusal would say so.
  (void)StartupDisplaySetup::Apply(_currentScreenPrefs);
  OnScreenPrefsUpdated(_currentScreenPrefs);
}

void GraphicsSettingsDialog::OnDialogDestroy() {
  // The question is settled before the listeners are removed, because the revert runs through
  // OnScreenPrefsUpdated, which adds the full-screen listener again. In the opposite order that
  // listener would remain on the toggle.
  DropPendingConfirmation();
  DialogClosed.Remove(this, &GraphicsSettingsDialog::DropPendingConfirmation);
  if (_fullscreen)
    _fullscreen->onValueChanged.RemoveListener(this, &GraphicsSettingsDialog::OnFullscreenChange);
  if (_qualityLevelDropdown)
    _qualityLevelDropdown->onValueChanged.RemoveListener(this,
                                                         &GraphicsSettingsDialog::OnQualitySelectionChanged);
}

}  // namespace Corvane
