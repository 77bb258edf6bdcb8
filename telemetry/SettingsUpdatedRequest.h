#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "platform/json/JsonSpec.h"

namespace Corvane::Net {

// The player's audio settings as the reports carry them: each volume from its
// own key of the plain key/value store (100 when never set) and the
// play-in-background preference.
struct BiOtherSettings {
  int32_t MasterVol = 100;
  int32_t MusicVol = 100;
  int32_t SfxVol = 100;
  int32_t VoVol = 100;
  int32_t CrowdVol = 100;
  bool BackgroundAudioMinimized = false;

  BiOtherSettings() = default;
  BiOtherSettings(int32_t master, int32_t music, int32_t sfx, int32_t vo, int32_t crowd, bool minimized)
      : MasterVol(master),
        MusicVol(music),
        SfxVol(sfx),
        VoVol(vo),
        CrowdVol(crowd),
        BackgroundAudioMinimized(minimized) {}

  // "MasterVolume", "MusicVolume", "SFXVolume", "VOVolume", "CrowdVolume".
  static BiOtherSettings GetSavedPrefs();
};
BOOST_DESCRIBE_STRUCT(BiOtherSettings, (),
                      (MasterVol, MusicVol, SfxVol, VoVol, CrowdVol, BackgroundAudioMinimized))
CORVANE_JSON(BiOtherSettings, AsIs, (MasterVol, Name("master")), (MusicVol, Name("music")),
             (SfxVol, Name("sfx")), (VoVol, Name("vo")), (CrowdVol, Name("crowd")),
             (BackgroundAudioMinimized, Name("audioMinimized")))

// The report of changed settings: the platform, the graphics level's member
// name, full screen and the audio snapshot.
struct SettingsUpdatedRequest {
  std::string OsName;
  std::string OsVersion;
  std::string DeviceInfo;
  std::string GraphicsSetting;
  bool Fullscreen = false;
  BiOtherSettings OtherSettings;
};
BOOST_DESCRIBE_STRUCT(SettingsUpdatedRequest, (),
                      (OsName, OsVersion, DeviceInfo, GraphicsSetting, Fullscreen, OtherSettings))
CORVANE_JSON(SettingsUpdatedRequest, CamelCase)

}  // namespace Corvane::Net
