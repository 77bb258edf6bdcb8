/*
 * Holds the default event names, parameter names and numbers for sound as plain data, with no
 * logic of its own. The fields are declared once with their defaults and listed again in the
 * description at the end, which makes them visible to reflection by name. The two lists have to be
 * kept in step.
 */
#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "common/PrefScriptableObject.h"
#include "engine/TypeCode.h"

namespace Corvane {

// The sound front end's names and numbers: events, real-time parameters and
// the five volume groups' parameter and bus events. Field names are the keys
// of its per-build override file.
class AudioPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(AudioPreferences)

 public:
  AudioPreferences() = default;

  bool DisableAudio = false;
  // Muting and unmuting are separate events, so a changed mute name needs its unmute partner
  // changed with it.
  std::string MuteAllWRSoundsEvent = "mute_Wayrider_MenuAnimSounds";
  std::string UnmuteAllWRSoundsEvent = "unmute_Wayrider_MenuAnimSounds";
  std::string CardFlipEvent = "UI_Collection_Scrolling_CardFlip";
  std::string CardFlipMuteEvent = "UI_Collection_Scrolling_CardFlip_mute";
  std::string CardFlipUnmuteEvent = "UI_Collection_Scrolling_CardFlip_unmute";
  int32_t BigPlayPawnPower = 0;
  // The spelling is part of the override key: respelling the field would leave existing entries
  // for it unmatched.
  int32_t BigPlayPlayerDamageRecieved = 0;
  // Damage at which the damage parameters reach 1; 0 or less sets nothing.
  int32_t DamageMaxSoundThreshold = 0;
  std::string RTPCDamageReceived = "damage_received";
  std::string RTPCDamageDealt = "damage_dealt";
  std::string RTPCCardSelection = "selection";
  std::string RTPCUIScrollBar = "scrollbar";
  std::string RTPCAttackVfxTimeTravelled = "combat_attackProjectile_timeTravelled";
  // From here to the empty-sound index the fields hold integers, although they share a prefix with
  // the parameter names above.
  int32_t RTPCShowCardText = 3;
  int32_t RTPCHideCardText = 4;
  int32_t RTPCDraftSelectIndex = 7;
  int32_t RTPCDraftDeSelectIndex = 8;
  // The same defaults as the draft pair, 7 and 8, but separate fields, so either pair can be
  // overridden without touching the other.
  int32_t RTPCSelectCardSelectIndex = 7;
  int32_t RTPCSelectCardDeSelectIndex = 8;
  int32_t RTPCMulliganSelectIndex = 2;
  int32_t RTPCMulliganDeSelectIndex = 1;
  int32_t RTPCEmtpySoundIndex = 9;
  // Full-scale value of the group volume parameters.
  int32_t MaxGlobalRTCPValue = 100;
  // Each group from here on has three fields: the volume parameter, the event that mutes its bus
  // and the one that unmutes it.
  std::string RTPCMaster = "UI_Menu_Global_Master";
  std::string MasterMuteEvent = "Master_Mute_Bus";
  std::string MasterUnmuteEvent = "Master_Unmute_Bus";
  std::string RTPCSFX = "UI_Menu_Global_SFX";
  std::string SFXMuteEvent = "SFX_Mute_Bus";
  std::string SFXUnmuteEvent = "SFX_Unmute_Bus";
  std::string RTPCMusic = "UI_Menu_Global_Music";
  std::string MusicMuteEvent = "Music_Mute_Bus";
  std::string MusicUnmuteEvent = "Music_Unmute_Bus";
  std::string RTPCCrowd = "UI_Menu_Global_Crowd";
  std::string CrowdMuteEvent = "Crowd_Mute_Bus";
  std::string CrowdUnmuteEvent = "Crowd_Unmute_Bus";
  std::string RTPCVO = "UI_Menu_Global_VO";
  std::string VOMuteEvent = "VO_Mute_Bus";
  std::string VOUnmuteEvent = "VO_Unmute_Bus";
};

// A field left out here still compiles and keeps its default, but code that walks the described
// members would not see it, so add each new field here as well.
BOOST_DESCRIBE_STRUCT(AudioPreferences, (Tolvar::PrefScriptableObject),
                      (DisableAudio, MuteAllWRSoundsEvent, UnmuteAllWRSoundsEvent, CardFlipEvent,
                       CardFlipMuteEvent, CardFlipUnmuteEvent, BigPlayPawnPower, BigPlayPlayerDamageRecieved,
                       DamageMaxSoundThreshold, RTPCDamageReceived, RTPCDamageDealt, RTPCCardSelection,
                       RTPCUIScrollBar, RTPCAttackVfxTimeTravelled, RTPCShowCardText, RTPCHideCardText,
                       RTPCDraftSelectIndex, RTPCDraftDeSelectIndex, RTPCSelectCardSelectIndex,
                       RTPCSelectCardDeSelectIndex, RTPCMulliganSelectIndex, RTPCMulliganDeSelectIndex,
                       RTPCEmtpySoundIndex, MaxGlobalRTCPValue, RTPCMaster, MasterMuteEvent,
                       MasterUnmuteEvent, RTPCSFX, SFXMuteEvent, SFXUnmuteEvent, RTPCMusic, MusicMuteEvent,
                       MusicUnmuteEvent, RTPCCrowd, CrowdMuteEvent, CrowdUnmuteEvent, RTPCVO, VOMuteEvent,
                       VOUnmuteEvent))

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::AudioPreferences);
