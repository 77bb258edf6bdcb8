/*
 * Shows the audio settings and keeps them in step with the stored preferences. Show puts a copy of
 * the template on the dialog stack and hands it the battle hub; StartRoutine then fills the
 * controls, records the opening values and subscribes to the end of the match. OnDialogDestroy
 * compares the current values with the recorded ones, reports a difference and drops the
 * subscriptions.
 */
#include "ui/AudioSettingsDialog.h"

#include "audio/AudioPlayer.h"
#include "battle/link/ClientStateBehaviour.h"
#include "common/App.h"
#include "common/AudioPreferences.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Toggle.h"
#include "telemetry/BiApiService.h"
#include "ui/DialogStack.h"
#include "ui/StandardDialogs.h"
#include "ui/VolumeController.h"

ENGINE_TYPE(Corvane::AudioSettingsDialog, CanvasDialog);

namespace Corvane {

engine::Ref<AudioSettingsDialog> AudioSettingsDialog::Show(bool showBackground,
                                                           engine::Ref<ClientStateBehaviour> state) const {
  engine::Ref<Tolvar::DialogStack> stack = AppDialogStack();
  if (!stack) {
    Tolvar::Log::Error("AudioSettingsDialog", "No dialog stack to show " + name() + " on");
    return {};
  }
  engine::Ref<AudioSettingsDialog> shown = stack->ShowDialog(*this, showBackground);
  if (shown) shown->_state = std::move(state);
  return shown;
}

void AudioSettingsDialog::Start() { StartCoroutine(StartRoutine()); }

engine::Routine AudioSettingsDialog::StartRoutine() {
  if (_backgroundAudio) _backgroundAudio->gameObject().SetActive(false);
  co_await Tolvar::App::IsDoneStartingChildren();
  engine::Ref<Tolvar::App> app = DynamicRef<>::FindByType<Tolvar::App>();
  engine::Ref<AudioPreferences> prefs = app && app->Preferences
                                            ? app->Preferences->GetPreference<AudioPreferences>()
                                            : engine::Ref<AudioPreferences>();
  // Without preferences _setUp stays false, so closing reports nothing, and the dialog does not
  // follow the end of the match.
  if (!prefs) co_return;
  const std::vector<AudioPlayer::Group> groups = AudioPlayer::Groups(*prefs);
  // Groups and controllers are paired by position, so this order must match that of
  // AudioPlayer::Groups, which may return at most five.
  const engine::Ref<VolumeController>* controllers[] = {&_master, &_sfx, &_music, &_crowd, &_vo};
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const AudioPlayer::Group& g = groups[i];
    if (*controllers[i])
      (*controllers[i])->Setup(g.muteKey, g.volumeKey, g.muteEvent, g.unmuteEvent, g.parameter);
  }
  if (_backgroundAudio) {
    // Set silently and before the listener is added, so that loading the setting does not write it
    // back.
    _backgroundAudio->SetIsOnWithoutNotify(AudioPlayer::AudioInBackgroundPreference());
    _backgroundAudio->onValueChanged.AddListener(this, &AudioSettingsDialog::OnBackgroundAudioChanged);
  }
  // Taken only after the controls hold the stored values; an earlier snapshot would make an
  // untouched dialog look changed.
  _initialSettings = CurrentSettings();
  _setUp = true;
  if (_state) _state->GameEnded.Add(this, [this] { Dismiss(); });
}

void AudioSettingsDialog::OnBackgroundAudioChanged(bool on) {
  AudioPlayer::SetAudioInBackgroundPreference(on);
}

Net::BiOtherSettings AudioSettingsDialog::CurrentSettings() const {
  auto level = [](const engine::Ref<VolumeController>& c) { return c ? c->VolumeLevel() : 0; };
  // The order here is master, music, sfx, vo, crowd, unlike the controller array in StartRoutine.
  // A missing controller counts as level 0, a missing toggle as off.
  return Net::BiOtherSettings(level(_master), level(_music), level(_sfx), level(_vo), level(_crowd),
                              _backgroundAudio && _backgroundAudio->isOn());
}

void AudioSettingsDialog::OnDialogDestroy() {
  // A dialog closed before its setup finished has no opening values to compare with.
  if (_setUp) {
    const Net::BiOtherSettings now = CurrentSettings();
    const Net::BiOtherSettings& was = _initialSettings;
    const bool changed = now.MasterVol != was.MasterVol || now.MusicVol != was.MusicVol ||
                         now.SfxVol != was.SfxVol || now.VoVol != was.VoVol || now.CrowdVol != was.CrowdVol ||
                         now.BackgroundAudioMinimized != was.BackgroundAudioMinimized;
    if (changed) {
      if (Net::BiApiService* reports = Net::BiApiService::OfApp()) reports->SendSettingsUpdated(now);
    }
  }
  // The handler is a lambda, so it is removed by its owner.
  if (_state) _state->GameEnded.RemoveAll(this);
  if (_backgroundAudio)
    _backgroundAudio->onValueChanged.RemoveListener(this, &AudioSettingsDialog::OnBackgroundAudioChanged);
}

}  // namespace Corvane
