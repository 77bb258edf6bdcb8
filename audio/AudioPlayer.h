#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "battle/graphs/BattleSounds.h"
#include "common/MirelleAudioEvent.h"
#include "common/VOPairings.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace Corvane {

class AudioPreferences;

// The sound front end the rest of the system calls: posts named events on
// the audio layer, keeps the five volume groups (Master, SFX, Music, Crowd,
// VO) whose volume and mute live in the preference store under plain keys,
// follows application focus and pause, sets the orientation state and a
// few real-time parameters. Until its start has read the preferences every
// operation that needs them does nothing. Main thread only.
class AudioPlayer : public BattleSounds {
 public:
  static constexpr const char* AUDIO_CARD_INTERACTION_EVENT = "ui_dynamicCardState_sounds";
  static constexpr const char* AUDIO_CARD_INSPECT = "UI_Global_Inspect";
  static constexpr const char* AUDIO_CARD_DISMISS = "UI_Global_DismissInspect";
  static constexpr const char* ORIENTATION_GROUP = "Orientation";
  static constexpr const char* ORIENTATION_LANDSCAPE = "Orientation_Landscape";
  static constexpr const char* ORIENTATION_PORTRAIT = "Orientation_Portrait";
  static constexpr const char* AUDIO_IN_BACKGROUND_KEY = "backgroundAudio";

  // One volume group: its stored keys and its parameter and bus events.
  struct Group {
    const char* volumeKey;
    const char* muteKey;
    std::string parameter, muteEvent, unmuteEvent;
  };
  // The five groups in their order, with the names of prefs.
  static std::vector<Group> Groups(const AudioPreferences& prefs);

  // ---- scene data ----
  MirelleAudioEvent _buffPower, _debuffPower, _buffHealth, _debuffHealth, _startWeaponMovement;
  std::vector<engine::Ref<engine::GameObject>> StartUpAudio;
  engine::Ref<VOPairings> VoPairings;
  // Filled at start from the preferences.
  int32_t BigPlayPlayerDamageRecieved = 0;

  const engine::Ref<AudioPreferences>& Preferences() const { return _audioPrefs; }
  // The background-audio player setting ("backgroundAudio", default off).
  static bool AudioInBackgroundPreference();
  static void SetAudioInBackgroundPreference(bool on);

  // Posts on go, or on the application object when go is absent; silent
  // without an application, while the battle registry is hidden, or for an
  // empty name.
  void PlaySound(std::string_view eventName, const engine::Ref<engine::GameObject>& go = {}) override;
  void Play(const MirelleAudioEvent& e);
  void PlayBuffOrDebuffSound(int32_t powerChange, int32_t healthChange) override;
  void PlayCombatWeaponStartSound(const engine::Ref<engine::GameObject>& go) override;
  void SetRTPCCardInspect(const engine::Ref<engine::GameObject>& go, bool isOpen);
  void SetRTPCShowOrHideCardText(const engine::Ref<engine::GameObject>& go, bool show);
  void SetRTPCValueDamageReceived(int32_t damageTaken,
                                  const engine::Ref<engine::GameObject>& receiver) override;
  void SetRTPCValueDamageDealt(int32_t damageDealt, const engine::Ref<engine::GameObject>& provider) override;
  // min(damage, threshold) / threshold on go (or this object).
  void SetDamageRTPCValue(const std::string& rtpcId, int32_t damage,
                          const engine::Ref<engine::GameObject>& go);
  void SetRTPCValueUIScroll(const engine::Ref<engine::GameObject>& go, float scrollSpeed);
  void SetRTPCValueAttackProjectileTimeTravelled(const engine::Ref<engine::GameObject>& go,
                                                 float timeTravelled) override;
  const VOPairings* OpeningLinePairings() const override { return VoPairings.get(); }
  // rtpcId globally to MaxGlobalRTCPValue x val.
  void SetGlobalVolumeRTPCValue(const std::string& rtpcId, float val);
  void SetGlobalMuteValue(const std::string& muteEventId, const std::string& unMuteEventId, bool mute);
  // Applies one stored group: its volume (default 100) and, when muted, its mute event.
  void SetCachedVolumeSettings(const std::string& muteKey, const std::string& volumeKey,
                               const std::string& muteEvent, const std::string& unmuteEvent,
                               const std::string& volumeRTCPID);
  void SwitchAudioState(bool activate);
  void SetAudioVolume(float v);
  void SetDeviceOrientationGroup();

 protected:
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Ref<engine::GameObject> Self() { return engine::Ref<engine::GameObject>(&gameObject()); }

  engine::Ref<AudioPreferences> _audioPrefs;
  bool _subscribedToMonitor = false;

  BOOST_DESCRIBE_CLASS(AudioPlayer, (BattleSounds),
                       (_buffPower, _debuffPower, _buffHealth, _debuffHealth, _startWeaponMovement,
                        StartUpAudio, VoPairings, BigPlayPlayerDamageRecieved),
                       (), ())
};

}  // namespace Corvane
