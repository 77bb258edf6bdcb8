/*
 * Keeps a volume slider, a mute toggle and a label in step with the stored preferences and the
 * current audio player. Setup loads the stored values while _sendEvent is off; afterwards the
 * handlers store a change first and then pass it to the player, if there is one.
 */
#include "ui/VolumeController.h"

#include "audio/AudioPlayer.h"
#include "audio/AudioPlayerLookup.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "engine/PlayerPrefs.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::VolumeController, engine::Behaviour);

namespace Corvane {

void VolumeController::Setup(const std::string& mutePrefKey, const std::string& volumeKey,
                             const std::string& muteEventName, const std::string& unmuteEventName,
                             const std::string& volumeRTCPID) {
  _muteKey = mutePrefKey;
  _volumeKey = volumeKey;
  _muteEventName = muteEventName;
  _unmuteEventName = unmuteEventName;
  _volumeRTCPID = volumeRTCPID;
  _sendEvent = false;
  if (_muteToggle) _muteToggle->Set(engine::PlayerPrefs::GetInt(_muteKey, 0) == 1, false);
  if (_volumeSlider)
    _volumeSlider->SetValueWithoutNotify(static_cast<float>(engine::PlayerPrefs::GetInt(_volumeKey, 100)));
  // With _sendEvent still false this call only refreshes the label.
  ChangeVolume(_volumeSlider ? _volumeSlider->value() : 100.0f);
  _sendEvent = true;
}

void VolumeController::ChangeVolume(float val) {
  if (_volumeText) _volumeText->SetText(Format("{0} / {1}", static_cast<int32_t>(val), 100));
  if (!_sendEvent) return;
  // The cast drops the fraction: 70.6 is stored and shown as 70, while the player receives 0.706.
  engine::PlayerPrefs::SetInt(_volumeKey, static_cast<int32_t>(val));
  if (auto player = CurrentAudioPlayer()) player->SetGlobalVolumeRTPCValue(_volumeRTCPID, val / 100.0f);
  if (_muted()) ToggleMute();
}

void VolumeController::ToggleMute() {
  if (_muteToggle) _muteToggle->Set(!_muteToggle->isOn(), false);
  MuteVolume();
}

// Reads the toggle after it has changed. Without a toggle _muted() is false, so 0 is stored and
// the group is unmuted.
void VolumeController::MuteVolume() {
  if (!_sendEvent) return;
  engine::PlayerPrefs::SetInt(_muteKey, _muted() ? 1 : 0);
  if (auto player = CurrentAudioPlayer())
    player->SetGlobalMuteValue(_muteEventName, _unmuteEventName, _muted());
}

int32_t VolumeController::VolumeLevel() const {
  return _volumeSlider ? static_cast<int32_t>(_volumeSlider->value()) : 0;
}

}  // namespace Corvane
