/*
 * Turns calls from the rest of the client into events, parameters and states on the audio layer.
 * Start launches a coroutine that waits for the application, loads the preferences, sets the
 * output level, waits for the asset loader, applies the stored volume groups and finally follows
 * the screen monitor's orientation. The preferences it loads are the state shared by the parameter
 * setters, which check for them first. Focus and pause callbacks bypass that coroutine and go
 * straight to SwitchAudioState.
 */
#include "audio/AudioPlayer.h"

#include <algorithm>
#include <limits>

#include "app/AssetLoader.h"
#include "app/PlayerPreferences.h"
#include "app/ResolutionMonitor.h"
#include "common/App.h"
#include "common/AudioPreferences.h"
#include "common/BattleSceneVisibility.h"
#include "common/DynamicRef.h"
#include "common/Preferences.h"
#include "common/VOPairings.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(Corvane::AudioPlayer, Corvane::BattleSounds);

namespace Corvane {

using Audio = engine::AudioMiddleware;

// The fields are filled by position: volume key, mute key, parameter, mute event, unmute event.
// Swapping two of the strings would still compile.
std::vector<AudioPlayer::Group> AudioPlayer::Groups(const AudioPreferences& p) {
  return {
      {"MasterVolume", "MasterMute", p.RTPCMaster, p.MasterMuteEvent, p.MasterUnmuteEvent},
      {"SFXVolume", "SFXMute", p.RTPCSFX, p.SFXMuteEvent, p.SFXUnmuteEvent},
      {"MusicVolume", "MusicMute", p.RTPCMusic, p.MusicMuteEvent, p.MusicUnmuteEvent},
      {"CrowdVolume", "CrowdMute", p.RTPCCrowd, p.CrowdMuteEvent, p.CrowdUnmuteEvent},
      {"VOVolume", "VOMute", p.RTPCVO, p.VOMuteEvent, p.VOUnmuteEvent},
  };
}

bool AudioPlayer::AudioInBackgroundPreference() {
  return PlayerPreferences::GetInt(AUDIO_IN_BACKGROUND_KEY, 0) != 0;
}

void AudioPlayer::SetAudioInBackgroundPreference(bool on) {
  PlayerPreferences::SetInt(AUDIO_IN_BACKGROUND_KEY, on ? 1 : 0);
}

void AudioPlayer::Start() { StartCoroutine(StartRoutine()); }

// The order matters: preferences come before anything that reads them, and the stored volumes
// follow the loader's wait.
engine::Routine AudioPlayer::StartRoutine() {
  engine::Routine children = Tolvar::App::IsDoneStartingChildren();
  co_await children;
  engine::Ref<Tolvar::App> app = DynamicRef<>::FindByType<Tolvar::App>();
  if (app && app->Preferences) _audioPrefs = app->Preferences->GetPreference<AudioPreferences>();
  // Falls back to a default instance, so the steps below can use the preferences without a check.
  if (!_audioPrefs) _audioPrefs = engine::DataAsset::CreateInstance<AudioPreferences>();
  engine::Engine* current = engine::Engine::current();
  // Without a running engine the application counts as focused.
  const bool focused = current ? current->hasFocus() : true;
  SwitchAudioState((focused || AudioInBackgroundPreference()) && !_audioPrefs->DisableAudio);
  BigPlayPlayerDamageRecieved = _audioPrefs->BigPlayPlayerDamageRecieved;
  if (engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>()) {
    engine::Routine loaderReady = loader->IsReady();
    co_await loaderReady;
  }
  // Comes before the start-up objects are activated, so that it cannot cut off sounds they begin.
  Audio::StopAll();
  for (auto& object : StartUpAudio)
    if (object) object->SetActive(true);
  for (const Group& g : Groups(*_audioPrefs))
    SetCachedVolumeSettings(g.muteKey, g.volumeKey, g.muteEvent, g.unmuteEvent, g.parameter);
  // Looks the monitor up anew each frame, since it may appear or become initialized later. Until
  // then the coroutine stays here and no orientation state is set.
  for (;;) {
    engine::Ref<ResolutionMonitor> monitor = DynamicRef<>::FindByType<ResolutionMonitor>();
    if (monitor && monitor->Initialized) break;
    co_await engine::NextFrame{};
  }
  // Applied once by hand, because the subscription below reports only later changes.
  SetDeviceOrientationGroup();
  if (engine::Ref<ResolutionMonitor> monitor = DynamicRef<>::FindByType<ResolutionMonitor>()) {
    // Registered under this object's pointer, the key OnDestroy uses to remove it. The callback
    // captures the same raw pointer, so it must not outlive the player.
    monitor->OnDimensionsChanged.Add(this, [this] { SetDeviceOrientationGroup(); });
    _subscribedToMonitor = true;
  }
}

void AudioPlayer::OnDestroy() {
  Audio::ClearPendingCallbacks();
  Audio::EndCallbackDispatch();
  Audio::ResetBanks();
  engine::Ref<ResolutionMonitor> monitor = DynamicRef<>::FindByType<ResolutionMonitor>();
  // The monitor may already be gone, or the start may have ended before subscribing; in both cases
  // there is nothing to remove.
  if (_subscribedToMonitor && monitor) monitor->OnDimensionsChanged.RemoveAll(this);
}

void AudioPlayer::PlaySound(std::string_view eventName, const engine::Ref<engine::GameObject>& go) {
  engine::Ref<Tolvar::App> app = DynamicRef<>::FindByType<Tolvar::App>();
  // The application is required even when an emitter is given.
  if (!app || BattleSceneVisibility::RegistryHidden() || eventName.empty()) return;
  Audio::PostEvent(eventName, go ? go : engine::Ref<engine::GameObject>(&app->gameObject()));
}

// Unlike PlaySound, this posts on the player's own object, needs no application and tests a
// different visibility condition.
void AudioPlayer::Play(const MirelleAudioEvent& e) {
  if (e.EventName().empty() || BattleSceneVisibility::FlagOff()) return;
  Audio::PostEvent(e.EventName(), Self());
}

// Zero is ruled out first, so "less than 1" means negative here. A change of +2 power and -1
// health plays the power buff and then the health debuff.
void AudioPlayer::PlayBuffOrDebuffSound(int32_t powerChange, int32_t healthChange) {
  if (powerChange != 0) PlaySound((powerChange < 1 ? _debuffPower : _buffPower).EventName());
  if (healthChange != 0) PlaySound((healthChange < 1 ? _debuffHealth : _buffHealth).EventName());
}

void AudioPlayer::PlayCombatWeaponStartSound(const engine::Ref<engine::GameObject>& go) {
  PlaySound(_startWeaponMovement.EventName(), go);
}

// Posts one of two events; no parameter is set.
void AudioPlayer::SetRTPCCardInspect(const engine::Ref<engine::GameObject>& go, bool isOpen) {
  PlaySound(isOpen ? AUDIO_CARD_INSPECT : AUDIO_CARD_DISMISS, go);
}

void AudioPlayer::SetRTPCShowOrHideCardText(const engine::Ref<engine::GameObject>& go, bool show) {
  if (!_audioPrefs) return;
  // Set before the event is posted, so the value is in place when the sound starts.
  Audio::SetRTPCValue(
      _audioPrefs->RTPCCardSelection,
      static_cast<float>(show ? _audioPrefs->RTPCShowCardText : _audioPrefs->RTPCHideCardText),
      go ? go : Self());
  PlaySound(AUDIO_CARD_INTERACTION_EVENT, go);
}

void AudioPlayer::SetRTPCValueDamageReceived(int32_t damageTaken,
                                             const engine::Ref<engine::GameObject>& receiver) {
  if (_audioPrefs) SetDamageRTPCValue(_audioPrefs->RTPCDamageReceived, damageTaken, receiver);
}

void AudioPlayer::SetRTPCValueDamageDealt(int32_t damageDealt,
                                          const engine::Ref<engine::GameObject>& provider) {
  if (_audioPrefs) SetDamageRTPCValue(_audioPrefs->RTPCDamageDealt, damageDealt, provider);
}

// With a threshold of 10, damage 4 gives 0.4 and 25 gives 1. Only the top is capped: -5 gives
// -0.5. The casts avoid integer division, which would turn 4 / 10 into 0, and a threshold of zero
// or less returns before dividing.
void AudioPlayer::SetDamageRTPCValue(const std::string& rtpcId, int32_t damage,
                                     const engine::Ref<engine::GameObject>& go) {
  if (!_audioPrefs || _audioPrefs->DamageMaxSoundThreshold <= 0) return;
  const int32_t threshold = _audioPrefs->DamageMaxSoundThreshold;
  const float value = static_cast<float>(std::min(damage, threshold)) / static_cast<float>(threshold);
  Audio::SetRTPCValue(rtpcId, value, go ? go : Self());
}

void AudioPlayer::SetRTPCValueUIScroll(const engine::Ref<engine::GameObject>& go, float scrollSpeed) {
  scrollSpeed = std::clamp(scrollSpeed, 0.0f, 1.0f);
  if (_audioPrefs) Audio::SetRTPCValue(_audioPrefs->RTPCUIScrollBar, scrollSpeed, go ? go : Self());
}

void AudioPlayer::SetRTPCValueAttackProjectileTimeTravelled(const engine::Ref<engine::GameObject>& go,
                                                            float timeTravelled) {
  if (_audioPrefs)
    Audio::SetRTPCValue(_audioPrefs->RTPCAttackVfxTimeTravelled, timeTravelled, go ? go : Self());
}

// No object is passed, so the value is global. With a maximum of 80, a val of 0.5 sets 40.
void AudioPlayer::SetGlobalVolumeRTPCValue(const std::string& rtpcId, float val) {
  if (_audioPrefs) Audio::SetRTPCValue(rtpcId, static_cast<float>(_audioPrefs->MaxGlobalRTCPValue) * val);
}

void AudioPlayer::SetGlobalMuteValue(const std::string& muteEventId, const std::string& unMuteEventId,
                                     bool mute) {
  Audio::PostEvent(mute ? muteEventId : unMuteEventId);
}

// The stored volume is a percentage: 40 becomes 0.4 before scaling. Only a stored mute of exactly
// 1 posts an event; otherwise nothing is posted, not even the unmute event.
void AudioPlayer::SetCachedVolumeSettings(const std::string& muteKey, const std::string& volumeKey,
                                          const std::string& muteEvent, const std::string& unmuteEvent,
                                          const std::string& volumeRTCPID) {
  const int32_t volume = engine::PlayerPrefs::GetInt(volumeKey, 100);
  SetGlobalVolumeRTPCValue(volumeRTCPID, static_cast<float>(volume) / 100.0f);
  if (engine::PlayerPrefs::GetInt(muteKey, 0) == 1) SetGlobalMuteValue(muteEvent, unmuteEvent, true);
}

void AudioPlayer::SwitchAudioState(bool activate) {
  if (!Audio::IsInitialized()) return;
  // The "or" binds tighter than the conditional, so the background setting keeps the level at 1
  // even when activate is false.
  Audio::SetOutputVolume(Audio::GetOutputID(), activate || AudioInBackgroundPreference() ? 1.0f : 0.0f);
  Audio::WakeupFromSuspend();
  Audio::RenderAudio();
}

// Lasts until the next focus or pause change, which sets the level to 0 or 1 again.
void AudioPlayer::SetAudioVolume(float v) { Audio::SetOutputVolume(Audio::GetOutputID(), v); }

// Focus and pause each decide from their own argument, so the latest callback determines the
// level.
void AudioPlayer::OnApplicationFocus(bool hasFocus) { SwitchAudioState(hasFocus); }

void AudioPlayer::OnApplicationPause(bool paused) { SwitchAudioState(!paused); }

void AudioPlayer::SetDeviceOrientationGroup() {
  engine::Ref<ResolutionMonitor> monitor = DynamicRef<>::FindByType<ResolutionMonitor>();
  // No monitor, or any orientation other than landscape, selects portrait.
  const bool landscape =
      monitor && monitor->CurrentOrientation() == ResolutionMonitor::Orientation::Landscape;
  Audio::SetState(ORIENTATION_GROUP, landscape ? ORIENTATION_LANDSCAPE : ORIENTATION_PORTRAIT);
}

}  // namespace Corvane
