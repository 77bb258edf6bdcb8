#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "ui/ToggleBase.h"

namespace Corvane {

// One volume group in the audio settings: a slider of 0 to 100, a mute
// toggle and a "{0} / {1}" label. Writes the group's stored volume and mute
// and tells the audio player; nothing is written while Setup runs.
class VolumeController : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> _volumeSlider;
  engine::Ref<Corvane::UI::ToggleGameObject> _muteToggle;
  engine::Ref<engine::TextGraphic> _volumeText;

  void Setup(const std::string& mutePrefKey, const std::string& volumeKey, const std::string& muteEventName,
             const std::string& unmuteEventName, const std::string& volumeRTCPID);
  // The slider's change handler: a muted group is unmuted by moving it.
  void ChangeVolume(float val);
  void ToggleMute();
  void MuteVolume();
  int32_t VolumeLevel() const;
  bool _muted() const { return _muteToggle && _muteToggle->isOn(); }

 private:
  std::string _muteKey, _volumeKey, _muteEventName, _unmuteEventName, _volumeRTCPID;
  bool _sendEvent = false;

  BOOST_DESCRIBE_CLASS(VolumeController, (engine::Behaviour), (_volumeSlider, _muteToggle, _volumeText), (),
                       ())
};

}  // namespace Corvane
